// tl-boot: page start — wires the header and runs the start sequence once every block has loaded.
(function () {
  function start() {
    TL.guard('shell', TL.initShell);
    TL.guard('display', TL.startDisplayLayer);
    TL.guard('mode', function () { setMode(TL.rawGet('tl:mode') === 'pro' ? 'pro' : 'simple', true); });
    TL.guard('header', function () {
      document.getElementById('badge').addEventListener('click', function () { TL.openEditProfile(); });
      document.getElementById('btnSwitch').addEventListener('click', function () { TL.switchProfile(); });
      document.getElementById('btnSettings').addEventListener('click', function () { TL.openSettings(); });
    });
    Promise.resolve().then(TL.startPage).catch(function (e) {
      console.error('start', e);
      toast(t('err_generic'));
    }).then(function () { document.documentElement.setAttribute('data-ready', '1'); });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start); else start();
})();
