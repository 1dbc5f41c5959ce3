// tb-shell: header, language button, tabs and the start-up order of the page
var TBShell = (function () {
  var $ = function (id) { return document.getElementById(id); };
  function step(fn) { try { var r = fn(); if (r && r.catch) r.catch(function () { /* that part stays off */ }); } catch (e) { /* one part failing never stops the page */ } }
  function tab(name) {
    document.querySelectorAll('#tabs [data-tab]').forEach(function (b) {
      var on = b.getAttribute('data-tab') === name; b.classList.toggle('on', on); b.setAttribute('aria-selected', on ? 'true' : 'false');
    });
    document.querySelectorAll('.pane').forEach(function (p) { p.classList.toggle('on', p.id === 'pane-' + name); });
    if (name === 'tools') step(function () { TBToolsTab.apps(); });
  }
  // The typeface is a nicety: offline the system's sans-serif font stands in.
  function fonts() {
    if (document.getElementById('tb-fonts')) return;
    var l = document.createElement('link');
    l.id = 'tb-fonts'; l.rel = 'stylesheet'; l.href = 'https://fonts.googleapis.com/css2?family=Rubik:wght@400;500;700&display=swap';
    document.head.appendChild(l);
  }
  // The name starts with what the button shows, then says what it is for.
  function langButton() { var b = $('langBtn'); b.textContent = TBT.t('langBtn'); b.setAttribute('aria-label', b.textContent + ' · ' + TBT.t('langTitle')); }
  async function start() {
    step(function () { TBT.apply(); langButton(); });
    step(fonts);
    step(function () { TBBear.draw($('bearPic')); });
    step(function () {
      document.querySelectorAll('#tabs [data-tab]').forEach(function (b) { b.onclick = function () { tab(b.getAttribute('data-tab')); }; });
      $('langBtn').onclick = function () { TBT.cycle(); };
      TBT.onChange(langButton);
    });
    step(function () { TBChat.init(); });
    step(function () {
      TBChat.needKeyHooks.push(function () { tab('tools'); $('keyIn').focus(); });
    });
    step(function () { TBLists.init(); });
    step(function () { TBToolsTab.init(); });
    try { await TBK.init(); } catch (e) { /* no key */ }
    step(function () { TBToolsTab.keyView(); });
    try { await TBH.init(); } catch (e) { /* no host */ }
    document.body.classList.add('ready');
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start); else start();
  return { tab: tab };
})();
