// sk-pocket: six small calculators for the job, and their numbers sent on as a materials list
var TV_DEFAULTS = { cv: '100', cu: 'cm', al: '4', aw: '3', ap: '10', d1: '5000', d2: '5004', sw: '', sl: '', sc: '50', sn: '6',
  cl: '3', cw: '2', ct: '10', cm: '1:2:3', sr: '2', sr2: '100' };
var tv = Object.assign({}, TV_DEFAULTS);
var UN = { mm: 1, cm: 10, m: 1000, in: 25.4, ft: 304.8 };
var MIXES = ['1:2:3', '1:2:4', '1:1.5:3'];
function tl(k) { return textIn(TL, k); }
// a typed number: the first comma is a decimal point; anything not finite or below zero is missing
function tNum(s) {
  var t = String(s == null ? '' : s).replace(',', '.').trim();
  if (!t) return null;
  var v = Number(t);
  return isFinite(v) && v >= 0 ? v : null;
}
function tFmt(v, d) {
  if (typeof v !== 'number' || !isFinite(v)) return '—';
  if (d === undefined) d = 2;
  // to 12 digits first, so 0.99 in ÷ 12 is the 0.0825 it means, then halves round up as on paper
  var t = Number(v.toPrecision(12));
  var r = /e/i.test(String(t)) ? Math.round(t * Math.pow(10, d)) / Math.pow(10, d) : Number(Math.round(Number(t + 'e' + d)) + 'e-' + d);
  return isFinite(r) ? String(r === 0 ? 0 : r) : '—';
}
function inchFraction(mm) {
  var inches = mm / 25.4, whole = Math.floor(inches), six = Math.round((inches - whole) * 16), den = 16;
  if (six === 16) { whole++; six = 0; }
  while (six && six % 2 === 0) { six /= 2; den /= 2; }
  if (!six) return whole + '″';
  return (whole ? whole + ' ' : '') + six + '/' + den + '″';
}
function mixParts(m) {
  var p = String(m).split(':').map(Number);
  return p.length === 3 && p.every(function (x) { return isFinite(x) && x > 0; }) ? p : null;
}
// the slab figures, or null when an input is missing
function concrete() {
  var l = tNum(tv.cl), w = tNum(tv.cw), t = tNum(tv.ct), p = mixParts(tv.cm);
  if (l === null || w === null || t === null || !p) return null;
  var wet = l * w * t / 100 * 1.05, dry = wet * 1.54, P = p[0] + p[1] + p[2], cement = dry * p[0] / P;
  return { wet: wet, cement: cement, sand: dry * p[1] / P, gravel: dry * p[2] / P,
    bags: Math.ceil(cement * 1000 / 34.7 - 1e-9), kg: Math.round(cement * 1440) };
}
function areaFigures() {
  var l = tNum(tv.al), w = tNum(tv.aw), p = tNum(tv.ap);
  var a = (l !== null && w !== null) ? l * w : null;
  return { area: a, waste: p, buy: (a !== null && p !== null) ? a * (1 + p / 100) : null };
}
// every result of the screen: id -> [text, class]
function tResults() {
  var out = {};
  var v = tNum(tv.cv), f = UN[tv.cu];
  if (v === null || !f) out.conv = ['—'];
  else {
    var mm = v * f, parts = [];
    if (tv.cu !== 'mm') parts.push(tFmt(mm, 2) + ' mm');
    if (tv.cu !== 'cm') parts.push(tFmt(mm / 10, 2) + ' cm');
    if (tv.cu !== 'm') parts.push(tFmt(mm / 1000, 4) + ' m');
    parts.push(tFmt(mm / 25.4, 3) + ' in (≈ ' + (isFinite(mm) ? inchFraction(mm) : '—') + ')');
    parts.push(tFmt(mm / 304.8, 3) + ' ft');
    out.conv = [parts.join(' · ')];
  }
  var a = areaFigures();
  out.need = [a.area === null ? '—' : tFmt(a.area) + ' m²'];
  out.buy = [a.buy === null ? '—' : tFmt(a.buy) + ' m²'];
  var sw = tNum(tv.sw), sl = tNum(tv.sl);
  out.diag = [(sw && sl) ? tFmt(Math.sqrt(sw * sw + sl * sl), 1) + ' mm' : '—'];
  var d1 = tNum(tv.d1), d2 = tNum(tv.d2);
  if (d1 === null || d2 === null) { out.diffl = ['—']; out.verdict = ['', '']; }
  else {
    // the verdict goes by the difference as shown, to 0.1 mm
    var shown = tFmt(Math.abs(d1 - d2), 1), diff = Number(shown);
    out.diffl = [shown === '—' ? shown : shown + ' mm'];
    out.verdict = shown === '—' ? ['', ''] : diff === 0 ? [tl('ok'), 'ok'] : diff < 3 ? [tl('near'), 'near'] : [tl('bad'), 'bad'];
  }
  var sc = tNum(tv.sc), sn = tNum(tv.sn);
  out.real = [(sc === null || sn === null) ? '—' : tFmt(sc * sn) + ' cm = ' + tFmt(sc * sn / 100, 3) + ' m'];
  var c = concrete();
  out.cbv = [c ? tFmt(c.wet) + ' m³' : '—'];
  out.cbc = [c && isFinite(c.bags) ? c.bags + ' (' + tFmt(c.kg, 0) + ' kg)' : '—'];
  out.cbs = [c ? tFmt(c.sand) + ' m³' : '—'];
  out.cbg = [c ? tFmt(c.gravel) + ' m³' : '—'];
  var rise = tNum(tv.sr), run = tNum(tv.sr2), ok = rise !== null && run !== null && run > 0;
  out.pct = [ok ? tFmt(rise / run * 100) + '%' : '—'];
  out.deg = [ok ? tFmt(Math.atan(rise / run) * 180 / Math.PI) + '°' : '—'];
  return out;
}
function tUpd() {
  var root = document.getElementById('pocket');
  if (!root || view.name !== 'tools') return;
  var r = tResults();
  for (var id in r) {
    var el = document.getElementById('r-' + id);
    if (!el) continue;
    if (el.textContent !== r[id][0]) el.textContent = r[id][0];
    if (r[id].length > 1) el.className = 'rv ' + r[id][1];
  }
}
function tSet(k, v) {
  if (!own(TV_DEFAULTS, k)) return;
  tv[k] = String(v == null ? '' : v);
  tUpd();
}
function openTools() { go({ name: 'tools' }); }
function tField(k, label) {
  return '<label class="lbl">' + esc(label) + '<input class="field" type="text" inputmode="decimal" autocomplete="off" data-input="tv" data-k="' + k +
    '" value="' + esc(tv[k]) + '"></label>';
}
function tSelect(k, label, options) {
  var h = '<label class="lbl">' + esc(label) + '<select class="field" data-input="tv" data-k="' + k + '">';
  options.forEach(function (o) { h += '<option value="' + esc(o) + '"' + (tv[k] === o ? ' selected' : '') + '>' + esc(o) + '</option>'; });
  return h + '</select></label>';
}
function tRes(id, label, res) {
  var r = res[id] || ['—'];
  return '<div class="res">' + (label ? '<span class="rl">' + esc(label) + ':</span> ' : '') +
    '<b class="rv' + (r[1] ? ' ' + r[1] : '') + '" id="r-' + id + '" dir="ltr">' + esc(r[0]) + '</b></div>';
}
function pocketHTML() {
  var r = tResults();
  var card = function (icon, title, body) { return '<section class="card tcard"><h3>' + icon + ' ' + esc(title) + '</h3>' + body + '</section>'; };
  var h = '<button class="btn back" data-act="home">' + esc(tl('back')) + '</button><h1 class="th">🧮 ' + esc(tl('title')) + '</h1>' +
    '<p class="sub">' + esc(tl('sub')) + '</p><div class="tgrid" id="pocket">';
  h += card('📏', tl('conv'), '<div class="fields">' + tField('cv', tl('val')) + tSelect('cu', textIn(TLX, 'unit'), Object.keys(UN)) + '</div>' + tRes('conv', tl('res'), r));
  h += card('🧱', tl('area'), '<div class="fields">' + tField('al', tl('len')) + tField('aw', tl('wid')) + tField('ap', tl('waste')) + '</div>' +
    tRes('need', tl('need'), r) + tRes('buy', tl('buy'), r));
  h += card('📐', tl('sq'), '<div class="fields two">' + tField('d1', tl('d1')) + tField('d2', tl('d2')) + tField('sw', textIn(TLX, 'sqw')) + tField('sl', textIn(TLX, 'sql')) + '</div>' +
    tRes('diag', tl('diag'), r) + tRes('diffl', tl('diffl'), r) + tRes('verdict', '', r));
  h += card('🗺️', tl('scale'), '<div class="fields">' + tField('sc', '1 :') + tField('sn', tl('paper')) + '</div>' + tRes('real', tl('real'), r));
  h += card('🪣', tl('cb'), '<div class="fields">' + tField('cl', tl('len')) + tField('cw', tl('wid')) + tField('ct', tl('cbt')) + tSelect('cm', tl('cbm'), MIXES) + '</div>' +
    tRes('cbv', tl('cbv'), r) + tRes('cbc', tl('cbc'), r) + tRes('cbs', tl('cbs'), r) + tRes('cbg', tl('cbg'), r) + '<p class="small">' + esc(tl('cbn')) + '</p>');
  h += card('📉', tl('slope'), '<div class="fields">' + tField('sr', tl('rise')) + tField('sr2', tl('run')) + '</div>' +
    tRes('pct', tl('pct'), r) + tRes('deg', tl('deg'), r) + '<p class="small">' + esc(tl('slopeNote')) + '</p>');
  h += '</div>';
  if (bridgeReady()) {
    h += '<div class="row"><button class="btn main" data-act="tSend">' + esc(textIn(TLX, 'send')) + '</button></div><p class="err" id="tSendMsg" role="alert"></p>';
  }
  return h;
}
// the list lines are worded in Hebrew or Russian when that is the language, in English otherwise
function sendWords(k, vars) {
  var e = TLX.lines[k], lk = (lang === 'he' || lang === 'ru') ? lang : 'en', s = e[lk] || e.en;
  if (s && typeof s === 'object') s = pluralOf(s, vars.n, lk);
  return String(s).replace(/\{(\w+)\}/g, function (m, name) { return own(vars, name) ? vars[name] : m; });
}
function tMake() {
  var lines = [], a = areaFigures(), c = concrete();
  if (a.buy !== null && a.area > 0 && isFinite(a.buy)) lines.push(sendWords('area', { a: tFmt(a.buy), w: tFmt(a.waste) }));
  if (c && c.wet > 0 && isFinite(c.wet)) {
    lines.push(sendWords('concrete', { v: tFmt(c.wet), mix: tv.cm }));
    lines.push(sendWords('cement', { n: c.bags }));
    lines.push(sendWords('sand', { v: tFmt(c.sand) }));
    lines.push(sendWords('gravel', { v: tFmt(c.gravel) }));
  }
  if (!lines.length) return { err: sendWords('none', {}) };
  return { data: { title: 'Skillwick', lines: lines }, note: lines.join('\n') };
}
function tSend() {
  var m = tMake(), msg = document.getElementById('tSendMsg');
  if (m.err) { if (msg) msg.textContent = m.err; return; }
  if (msg) msg.textContent = '';
  if (bridgeReady()) HB.sendNow('materials', m.data, m.note);
}
(function () {
  try {
    SK.screens.tools = pocketHTML;
    SK.cards.push({ icon: '🧮', title: TL.title, line: TLX.line, open: openTools, rank: 2 });
    SK.inputs.tv = function (v, el) { tSet(el.getAttribute('data-k'), v); };
    SK.acts.tSend = function () { tSend(); };
    HBAPP.sends.push({ type: 'materials', label: function () { return textIn(TLX, 'send'); }, make: tMake });
  } catch (e) {}
})();
