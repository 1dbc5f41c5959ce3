// sk-rope: the fixed picture of the two-rope access system: two separate anchors, one device per rope
var SKRope = (function () {
  var D = SKDraw;
  var INK = '#1a2230', LEAD = '#5a6573', WORK = '#2f5f9a', SAFE = '#e07b1a', ANCHOR = '#c0504d';
  // working rope hangs at x 158, safety rope at x 168; ground at y 272
  var WX = 158, SX = 168, GROUND = 272;
  function say(k) {
    var tx = (typeof SKPX === 'object' && SKPX) ? SKPX : {};
    return Object.prototype.hasOwnProperty.call(tx, k) ? L(tx[k]) : k;
  }
  function path(d, stroke, width, extra) {
    return '<path d="' + d + '" fill="none" stroke="' + stroke + '" stroke-width="' + width + '" stroke-linecap="round" stroke-linejoin="round"' + (extra || '') + '/>';
  }
  function building() {
    var h = '<rect x="0" y="92" width="150" height="180" fill="#cbc2b4"/>' +
      '<rect x="0" y="84" width="152" height="9" fill="#8f8578"/><rect x="148" y="84" width="4" height="188" fill="#a39a8d"/>';
    for (var r = 0; r < 3; r++) {
      for (var c = 0; c < 2; c++) h += '<rect x="' + (22 + c * 62) + '" y="' + (118 + r * 50) + '" width="34" height="28" fill="#a9c4d6" stroke="#8f8578" stroke-width="2"/>';
    }
    // the anchor of the safety rope sits on a roof beam, apart from the working rope's anchor
    h += '<rect x="30" y="60" width="24" height="24" fill="#9a9288" stroke="#6c645a"/>';
    return h;
  }
  function anchor(x, y) {
    return '<g class="anchor"><rect x="' + (x - 6) + '" y="' + (y + 3) + '" width="12" height="3" fill="' + ANCHOR + '"/>' +
      '<circle cx="' + x + '" cy="' + y + '" r="3.6" fill="none" stroke="' + ANCHOR + '" stroke-width="2.4"/></g>';
  }
  function zone() {
    var pat = D.uid('hatch');
    return '<defs><pattern id="' + pat + '" width="8" height="8" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">' +
      '<rect width="8" height="8" fill="#fff"/><rect width="4" height="8" fill="#c0504d"/></pattern></defs>' +
      '<rect x="0" y="' + GROUND + '" width="340" height="28" fill="#cfc8b8"/>' +
      '<rect class="zone" x="150" y="' + GROUND + '" width="150" height="12" fill="url(#' + pat + ')" stroke="#8a2c22" stroke-width="1"/>' +
      '<rect x="296" y="244" width="4" height="28" fill="#6c645a"/>' +
      path('M150 250 L298 250', '#c0504d', 2.2, ' stroke-dasharray="7 5"');
  }
  function worker() {
    // seated in the harness, facing the wall, feet on it
    return '<g class="worker">' +
      path('M182 188 L166 194 L152 206', '#2b3440', 6) + path('M182 190 L168 200 L152 214', '#2b3440', 6) +
      '<path d="M180 156 Q192 156 192 170 L188 190 L176 190 L176 168 Z" fill="#4C7A52"/>' +
      path('M184 162 L170 176 L161 180', '#4C7A52', 5) +
      '<circle cx="186" cy="148" r="6" fill="#e0b48a"/>' +
      '<path d="M178 146 A9 8 0 0 1 195 146 Z" fill="#f2c200" stroke="#a98600" stroke-width="1"/>' +
      path('M176 182 L190 184 M177 188 L170 196 M183 189 L176 200 M178 166 L188 170', '#1d1f22', 2.4) +
      '<circle cx="176" cy="184" r="2.6" fill="none" stroke="#1d1f22" stroke-width="1.6"/></g>';
  }
  function ropes() {
    // each rope from its own anchor, over the edge protector, down to a stopper knot
    var knot = function (x, c) { return '<circle cx="' + x + '" cy="' + (GROUND - 10) + '" r="3.2" fill="' + c + '"/>'; };
    return '<g class="rope-working">' + path('M100 81 L136 79.6 Q155 79.6 ' + WX + ' 92 L' + WX + ' ' + (GROUND - 8), WORK, 2.6) + knot(WX, WORK) + '</g>' +
      '<g class="rope-safety">' + path('M42 57 L136 76.6 Q158 76 162 90 Q' + SX + ' 100 ' + SX + ' 112 L' + SX + ' ' + (GROUND - 8), SAFE, 2.6) + knot(SX, SAFE) + '</g>';
  }
  function protector() {
    return '<path class="protector" d="M120 80.6 L150.6 80.6 Q155 80.6 155 85 L155 112" fill="none" stroke="#6b7f2a" stroke-width="6" stroke-linejoin="round"/>';
  }
  function devices() {
    // back-up device rides the safety rope above the harness, on a short lanyard
    return '<g class="backup"><rect x="' + (SX - 4) + '" y="140" width="8" height="14" rx="2" fill="#3a3e44"/>' + path('M' + SX + ' 154 L176 182', '#6c645a', 1.6) + '</g>' +
      // descender on the working rope, clipped to the harness
      '<g class="descender"><rect x="' + (WX - 5) + '" y="176" width="10" height="18" rx="3" fill="#9aa0a6" stroke="#53585d" stroke-width="1.2"/>' +
      path('M' + (WX + 5) + ' 186 L174 184', '#53585d', 1.8) + path('M' + (WX - 4) + ' 192 L' + (WX - 10) + ' 200', '#c0504d', 2) + '</g>';
  }
  function labels() {
    var o = { size: 10, fill: INK, room: 122 }, out = '';
    function lead(pts) { return '<polyline points="' + D.pts(pts) + '" fill="none" stroke="' + LEAD + '" stroke-width=".8"/>'; }
    // a label in the right-hand column with a leader to what it names
    function side(y, k, to) { return lead([[212, y - 3], to]) + D.text(215, y, say(k), o); }
    out += D.text(8, 22, '⚓ ' + say('ropeAnchors'), { size: 10, fill: INK, bold: true, room: 200 }) +
      lead([[40, 27], [42, 49]]) + lead([[52, 27], [99, 73]]);
    out += side(76, 'ropeEdge', [153, 104]) + side(100, 'ropeWork', [WX + 1, 118]) + side(122, 'ropeSafety', [SX + 1, 126]) +
      side(146, 'ropeBackup', [SX + 4, 147]) + side(170, 'ropeHarness', [193, 166]) + side(206, 'ropeDescender', [WX + 5, 190]) +
      D.text(225, 296, say('ropeZone'), { size: 10, fill: INK, room: 180, grow: 'middle' });
    return out;
  }
  function diagram() {
    return '<svg class="sk-rope" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 340 300" width="340" height="300" role="img" aria-label="' + esc(say('ropeTitle')) + '">' +
      '<rect width="340" height="300" fill="#f3f6f9"/>' + building() + zone() + anchor(42, 54) + anchor(100, 78) +
      worker() + protector() + ropes() + devices() + labels() + '</svg>';
  }
  return { diagram: diagram, say: say };
})();
function ropeDiagram() { try { return SKRope.diagram(); } catch (e) { return ''; } }
