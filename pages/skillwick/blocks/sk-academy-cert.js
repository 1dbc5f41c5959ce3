// sk-academy-cert: the drawing course's certificate of completion, an overlay that prints alone
function aCertName() { var v = sget('cert-name'); return typeof v === 'string' ? v : ''; }
function aCertAvg() {
  var c = aCourse(), ids = (c && c.ids) || [], p = aProg(), sum = 0;
  if (!ids.length) return 0;
  ids.forEach(function (id) { var s = aScore(id, p); sum += s === null ? 0 : s; });
  return Math.round(sum / ids.length);
}
function aCertDate() {
  var loc = lang === 'he' ? 'he-IL' : 'en-GB';
  try { return new Date().toLocaleDateString(loc, { day: 'numeric', month: 'long', year: 'numeric' }); } catch (e) { return new Date().toDateString(); }
}
function aCertClose() {
  var ov = document.getElementById('acOverlay');
  if (ov) { HBDLG.release(ov); ov.parentNode.removeChild(ov); }
  document.documentElement.classList.remove('ac-cert-open');
}
function aCert() {
  aCertClose();
  var c = aCourse(), nm = aCertName(), ov = document.createElement('div');
  ov.id = 'acOverlay';
  ov.setAttribute('role', 'dialog');
  ov.setAttribute('aria-modal', 'true');
  ov.setAttribute('aria-labelledby', 'acCertTitle');
  ov.innerHTML = '<div class="acbar"><button class="btn" data-act="aCertClose">← ' + esc(T('acBack')) + '</button>' +
    '<input id="acCertIn" type="text" autocomplete="name" placeholder="' + esc(T('certPh')) + '" aria-label="' + esc(T('certPh')) + '" value="' + esc(nm) + '">' +
    '<button class="btn main" data-act="aCertPrint">🖨 ' + esc(T('acPrint')) + '</button></div>' +
    '<section id="acCert" class="acert" dir="' + (isRTL() ? 'rtl' : 'ltr') + '"><div class="aseal">📐</div><h1 id="acCertTitle">' + esc(T('acCertH')) + '</h1>' +
    '<div class="acname' + (nm.length > 40 ? ' long' : '') + '" id="acCertWho" data-noar>' + esc(nm || '—') + '</div><p>' + esc(T('acCertDid')) + '</p>' +
    '<div class="actrack">' + esc(L(c ? c.n : '')) + '</div><p class="acavg">' + esc(T('acCertAvg')) + ' ' + aCertAvg() + esc(T('acCertStd')) + '</p>' +
    '<div class="acsigns"><div><span id="acCertDate">' + esc(aCertDate()) + '</span></div><div><span>' + esc(T('acCertSign')) + '</span></div></div></section>';
  var opener = document.activeElement;
  document.body.appendChild(ov);
  HBDLG.hold(ov, opener);
  document.documentElement.classList.add('ac-cert-open');
  var inp = document.getElementById('acCertIn');
  if (inp) try { inp.focus(); } catch (e) {}
}
function aCertNameSet(v) {
  var s = String(v === null || v === undefined ? '' : v);
  sset('cert-name', s);
  var el = document.getElementById('acCertWho');
  if (el) { el.textContent = s || '—'; el.classList.toggle('long', s.length > 40); }
}
(function () {
  SK.acts.aCert = function () { aCert(); };
  SK.acts.aCertClose = function () { aCertClose(); };
  SK.acts.aCertPrint = function () { window.print(); };
  document.addEventListener('input', function (ev) {
    try { if (ev.target && ev.target.id === 'acCertIn') aCertNameSet(ev.target.value); } catch (e) {}
  });
  document.addEventListener('keydown', function (ev) {
    try { if (ev.key === 'Escape' && document.getElementById('acOverlay')) aCertClose(); } catch (e) {}
  });
})();
