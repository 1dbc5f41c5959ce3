// sk-plan: the plan reader, a made-up floor plan to learn its symbols and then find them
var PLAN_ROUND = 8;
var PR = { sel: null, mode: 'learn', q: null, score: 0, n: 0, msg: '' };
function planSpots() { return (typeof PR_SPOTS !== 'undefined' && Array.isArray(PR_SPOTS)) ? PR_SPOTS : []; }
function prSpot(id) {
  var s = planSpots();
  for (var i = 0; i < s.length; i++) if (s[i].id === id) return s[i];
  return null;
}
// never the same spot twice running
function prTarget(prev) {
  var ids = planSpots().map(function (s) { return s.id; }).filter(function (id) { return id !== prev; });
  return ids.length ? ids[Math.floor(Math.random() * ids.length)] : prev;
}
function openPlan() { PR = { sel: null, mode: 'learn', q: null, score: 0, n: 0, msg: '' }; go({ name: 'plan' }); }
function prMode(m) {
  if (m === 'quiz') PR = { sel: null, mode: 'quiz', q: prTarget(null), score: 0, n: 0, msg: '' };
  else PR = { sel: null, mode: 'learn', q: null, score: 0, n: 0, msg: '' };
  render(true);
}
function prTap(id) {
  if (!prSpot(id)) return;
  if (PR.mode === 'quiz') { prAns(id); return; }
  if (PR.mode === 'learn') { PR.sel = id; render(true); }
}
function prAns(id) {
  if (PR.mode !== 'quiz') return;
  var ok = id === PR.q;
  PR.n++;
  if (ok) PR.score++;
  PR.msg = ok ? 'ok' : 'no';
  if (PR.n >= PLAN_ROUND) PR.mode = 'done';
  else PR.q = prTarget(PR.q);
  render(true);
}
// the drawing: walls, openings and fixtures in plan units; the spot circles lie over it
function planArt() {
  var lb = function (k, x, y) { return '<text x="' + x + '" y="' + y + '" class="pl-room">' + esc(textIn(PLX, k)) + '</text>'; };
  return '<rect x="0" y="0" width="620" height="420" class="pl-paper"/>' +
    // outside walls, with a gap for the window in the top wall
    '<path class="pl-out" d="M150 60H60V340H505V60H210"/>' +
    '<path class="pl-win" d="M150 56H210M150 60H210M150 64H210M150 56V64M210 56V64"/>' +
    // inside walls: one upright with the door gap, one across between kitchen and bath
    '<path class="pl-in" d="M300 60V140M300 180V340M300 240H505"/>' +
    '<path class="pl-door" d="M300 140H260"/><path class="pl-swing" d="M260 140A40 40 0 0 0 300 180"/>' +
    // sink and toilet
    '<rect class="pl-fix" x="452" y="112" width="36" height="30" rx="4"/><circle class="pl-fix" cx="470" cy="127" r="8"/>' +
    '<rect class="pl-fix" x="458" y="318" width="24" height="14"/><ellipse class="pl-fix" cx="470" cy="300" rx="12" ry="17"/>' +
    // level mark
    '<circle class="pl-thin" cx="358" cy="210" r="7"/><path class="pl-thin" d="M351 210H365M358 203V217"/>' +
    '<text x="370" y="215" class="pl-small">+0.00</text>' +
    lb('living', 150, 206) + lb('kitchen', 372, 100) + lb('bath', 372, 290) +
    // overall dimension under the building
    '<path class="pl-thin" d="M60 362V378M505 362V378M60 370H505M56 374L64 366M501 374L509 366"/>' +
    '<text x="282" y="364" class="pl-small" text-anchor="middle">8.80 m</text>' +
    // scale bar
    '<path class="pl-thin" d="M40 395H160M40 389V401M100 389V401M160 389V401"/><rect class="pl-bar" x="40" y="392" width="60" height="6"/>' +
    '<text x="40" y="414" class="pl-small" text-anchor="middle">0</text><text x="100" y="414" class="pl-small" text-anchor="middle">2</text>' +
    '<text x="160" y="414" class="pl-small" text-anchor="middle">4 m</text>' +
    // north arrow
    '<circle class="pl-thin" cx="540" cy="62" r="16"/><path class="pl-north" d="M540 40L547 66H533Z"/>' +
    '<text x="540" y="36" class="pl-small" text-anchor="middle">N</text>';
}
function planSVG() {
  var h = '<svg class="plan" id="planArt" viewBox="0 0 620 420" role="group" aria-label="' + esc(textIn(PLX, 'title')) + '">' + planArt();
  planSpots().forEach(function (s, i) {
    var on = PR.mode === 'learn' && PR.sel === s.id;
    h += '<circle class="pl-spot' + (on ? ' sel' : '') + '" cx="' + (+s.x) + '" cy="' + (+s.y) + '" r="' + (+s.r) + '" data-act="prTap" data-id="' + esc(s.id) +
      '" role="button" tabindex="0" aria-label="' + esc(PR.mode === 'learn' ? L(s.n) : textIn(PLX, 'spot') + ' ' + (i + 1)) + '"/>';
  });
  return h + '</svg>';
}
function planCardHTML() {
  if (PR.mode === 'learn') {
    var s = prSpot(PR.sel);
    if (!s) return '<p class="small">' + esc(textIn(PLX, 'hint')) + '</p>';
    return '<h3>' + esc(L(s.n)) + '</h3><p>' + esc(L(s.d)) + '</p>';
  }
  if (PR.mode === 'done') {
    return '<div class="big">' + esc(textIn(PLX, 'done')) + ': ' + PR.score + '/' + PLAN_ROUND + '</div><p>' +
      esc(textIn(PLX, PR.score >= 7 ? 'good' : 'again')) + '</p>';
  }
  var t = prSpot(PR.q);
  return '<h3>' + esc(textIn(PLX, 'find')) + ': ' + esc(t ? L(t.n) : '') + '</h3><p class="small">' + PR.n + '/' + PLAN_ROUND + ' · ' + PR.score + ' ✓' +
    (PR.msg ? ' <span class="prmsg ' + PR.msg + '">' + (PR.msg === 'ok' ? '✓' : '✗') + '</span>' : '') + '</p>';
}
function planHTML() {
  return '<button class="btn back" data-act="home">' + esc(T('manualBack')) + '</button>' +
    '<h1 class="th">🗺️ ' + esc(textIn(PLX, 'title')) + '</h1><p class="sub">' + esc(textIn(PLX, 'note')) + '</p>' +
    '<div class="chips"><button class="chip' + (PR.mode === 'learn' ? ' on' : '') + '" data-act="prMode" data-m="learn" aria-pressed="' + (PR.mode === 'learn') + '">👆 ' +
    esc(textIn(PLX, 'learn')) + '</button><button class="chip' + (PR.mode !== 'learn' ? ' on' : '') + '" data-act="prMode" data-m="quiz" aria-pressed="' + (PR.mode !== 'learn') + '">🎯 ' +
    esc(textIn(PLX, 'challenge')) + '</button></div><div class="card planwrap" dir="ltr">' + planSVG() + '</div>' +
    '<section class="card prcard ' + PR.mode + '" id="prCard" aria-live="polite">' + planCardHTML() + '</section>';
}
(function () {
  try {
    SK.screens.plan = planHTML;
    SK.cards.push({ icon: '🗺️', title: PLX.title, line: PLX.line, open: openPlan, rank: 3 });
    SK.acts.prMode = function (el) { prMode(el.getAttribute('data-m')); };
    SK.acts.prTap = function (el) { prTap(el.getAttribute('data-id')); };
    // the spots are buttons for the keyboard too
    document.addEventListener('keydown', function (ev) {
      var el = ev.target;
      if ((ev.key === 'Enter' || ev.key === ' ') && el && el.getAttribute && el.getAttribute('data-act') === 'prTap') {
        ev.preventDefault();
        prTap(el.getAttribute('data-id'));
      }
    });
  } catch (e) {}
})();
