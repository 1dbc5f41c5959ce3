// sk-pictures: which picture each step shows, and the cutaway or rope picture of a method
var ILMAP = (typeof SK_ILMAP === 'object' && SK_ILMAP) ? SK_ILMAP : {};
var SKPics = (function () {
  function has(o, k) { return !!o && Object.prototype.hasOwnProperty.call(o, k); }
  function pictureId(methodId, i) {
    var row = has(ILMAP, methodId) ? ILMAP[methodId] : null;
    var id = Array.isArray(row) ? row[i] : '';
    return typeof id === 'string' ? id : '';
  }
  // the photo when the page has one, else the drawing; '' leaves the step its emoji
  function stepPicture(methodId, i) {
    var id = pictureId(methodId, i);
    if (!id) return '';
    var h = imgTag(id) || (typeof illSVG === 'function' ? illSVG(id) : '');
    return h ? '<span class="spic" data-pic="' + esc(id) + '">' + h + '</span>' : '';
  }
  function methodPicture(t, m) {
    if (!m) return '';
    if (m.diagram === 'rope') {
      var rope = ropeDiagram();
      return rope ? '<h3>' + esc(SKRope.say('ropeHead')) + '</h3><div class="sk-figure">' + rope + '</div>' : '';
    }
    if (!Array.isArray(m.layers) || !m.layers.length) return '';
    var cut = isoDiagram(m.layers);
    return cut ? '<h3>' + esc(T('layers')) + '</h3><div class="sk-figure">' + cut + '</div>' : '';
  }
  SK.stepPic = stepPicture;
  SK.methodPic = methodPicture;
  // the cutaway's labels take a bigger font on a narrow window: redraw when the width crosses over
  var wasNarrow = (window.innerWidth || 1024) < 560;
  window.addEventListener('resize', function () {
    var now = (window.innerWidth || 1024) < 560;
    if (now === wasNarrow) return;
    wasNarrow = now;
    try { if (view.name !== 'home' && !SK.screens[view.name]) render(true); } catch (e) {}
  });
  return { stepPicture: stepPicture, methodPicture: methodPicture };
})();
