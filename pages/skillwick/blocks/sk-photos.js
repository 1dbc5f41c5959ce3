// sk-photos: the step photos kept inside the page, decoded only once they are scrolled near
var IMG = (typeof SK_IMG === 'object' && SK_IMG) ? SK_IMG : {};
var SKPhoto = (function () {
  function has(id) {
    return typeof id === 'string' && Object.prototype.hasOwnProperty.call(IMG, id) && typeof IMG[id] === 'string' && IMG[id] !== '';
  }
  // The address is set only when the picture comes near the screen: a data address in the
  // markup would be decoded at once, and every redraw would carry its whole text.
  function tag(id) {
    if (!has(id)) return '';
    return '<img class="sk-photo" data-photo="' + esc(id) + '" width="720" height="450" alt="" decoding="async">';
  }
  var shown = {};
  function show(img) {
    var id = img.getAttribute('data-photo');
    if (!has(id) || img.getAttribute('src')) return;
    img.src = 'data:image/jpeg;base64,' + IMG[id];
    shown[id] = true;
  }
  var near = null;
  try {
    near = new IntersectionObserver(function (list) {
      for (var i = 0; i < list.length; i++) {
        if (list[i].isIntersecting) { near.unobserve(list[i].target); show(list[i].target); }
      }
    }, { rootMargin: '400px 0px' });
  } catch (e) { near = null; }
  function attach(root) {
    // the pictures of the screen before are gone: watch only the ones drawn now
    if (near) near.disconnect();
    var imgs = root.querySelectorAll('img[data-photo]:not([src])');
    for (var i = 0; i < imgs.length; i++) {
      // a photo this visit has already shown comes back at once, so a redraw does not blink
      if (!near || shown[imgs[i].getAttribute('data-photo')]) show(imgs[i]);
      else near.observe(imgs[i]);
    }
  }
  try {
    var app = document.getElementById('app');
    if (app) new MutationObserver(function () { try { attach(app); } catch (e) {} }).observe(app, { childList: true });
  } catch (e) {}
  return { tag: tag };
})();
// the image element of a step photo, or '' when the page carries none under this id
function imgTag(id) { return SKPhoto.tag(id); }
