// tb-toolstab: the Tools tab: key card, my-apps card, VAT calculator and the exempt-dealer ceiling meter
var TBToolsTab = (function () {
  var VAT = 0.18, CEILING = 122833;
  var $ = function (id) { return document.getElementById(id); };
  function t(k) { return TBT.t(k); }
  // Russian reads a comma as the decimal mark: there the sum is grouped with spaces and the sign follows.
  function money(n) {
    var r = Math.round(n); r = r === 0 ? 0 : r;
    return TBT.lang === 'ru' ? r.toLocaleString('ru-RU') + '\u00a0₪' : '₪' + r.toLocaleString('en-US');
  }
  function amount(v) { var n = parseFloat(String(v || '').replace(/[,₪\s]/g, '')); return isFinite(n) ? n : 0; }

  function keyView() {
    var on = TBK.has();
    $('keyStatus').textContent = on ? t('keyOn') : t('keyOff');
    $('keyStatus').className = on ? 'ok' : '';
    $('keyIn').placeholder = TBK.mask();
    $('keyDel').hidden = !on;
    document.body.classList.toggle('nokey', !on);
  }
  function vat(plus) {
    var a = amount($('vatIn').value), out = $('vatOut');
    out.textContent = '';
    if (!(a > 0)) return;
    var before = plus ? a : a / (1 + VAT), tax = plus ? a * VAT : a - a / (1 + VAT), total = plus ? a * (1 + VAT) : a;
    [['beforeVat', before], ['vat', tax], ['total', total]].forEach(function (r) {
      var row = document.createElement('div'); row.className = 'vrow';
      var l = document.createElement('span'); l.textContent = t(r[0]);
      var v = document.createElement('b'); v.textContent = money(r[1]); v.dir = 'ltr';
      row.appendChild(l); row.appendChild(v); out.appendChild(row);
    });
  }
  function ceiling() {
    var inc = amount($('ceilIn').value), bar = $('ceilBar'), txt = $('ceilText');
    if (!(inc > 0)) { bar.style.width = '0%'; bar.style.background = '#2fbf8f'; txt.textContent = t('ceilNone'); return; }
    var share = inc / CEILING, pct = Math.min(100, share * 100);
    bar.style.width = pct + '%';
    bar.style.background = share > 0.9 ? '#e5484d' : share > 0.7 ? '#f2b632' : '#2fbf8f';
    txt.textContent = inc >= CEILING ? t('overA') + money(inc - CEILING) + t('overB')
      : t('usedA') + (share * 100).toFixed(0) + t('usedB') + money(CEILING - inc) + t('usedC');
  }
  function apps() {
    var s = TBB.status(), parts = [];
    if ('jobs' in s) parts.push(TBT.count('jobs', s.jobs));
    if ('steps' in s) parts.push(TBT.count('steps', s.steps));
    $('appsStatus').textContent = parts.length ? t('sees') + parts.join(' · ') : t('noData');
  }
  var lastVat = null;
  function init() {
    $('keyForm').onsubmit = async function (e) {
      e.preventDefault();
      var r = await TBK.save($('keyIn').value);
      if (!r.ok) { $('keyStatus').textContent = t('badKey'); $('keyStatus').className = 'bad'; return; }
      $('keyIn').value = '';
      keyView();
      if (r.memoryOnly) $('keyStatus').textContent = t('keyOn') + ' ' + t('keyMemOnly');
    };
    $('keyDel').onclick = function () { TBK.remove(); keyView(); };
    $('openToolden').onclick = function () { TBTools.actions.open_app({ app: 'toolden' }); };
    $('openSkillwick').onclick = function () { TBTools.actions.open_app({ app: 'skillwick' }); };
    $('vatPlus').onclick = function () { lastVat = true; vat(true); };
    $('vatMinus').onclick = function () { lastVat = false; vat(false); };
    $('vatIn').addEventListener('input', function () { if (lastVat != null) vat(lastVat); });
    $('ceilIn').addEventListener('input', ceiling);
    TBT.onChange(function () { keyView(); apps(); ceiling(); if (lastVat != null) vat(lastVat); });
    keyView(); apps(); ceiling();
  }
  return { init: init, keyView: keyView, apps: apps, money: money };
})();
