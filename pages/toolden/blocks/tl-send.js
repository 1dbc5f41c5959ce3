// tl-send: text that leaves the page — WhatsApp click-to-chat links and the clipboard.
(function () {
  // Arabic-Indic and extended Arabic-Indic digits are digits too.
  function asciiDigits(s) {
    return TL.str(s).replace(/[\u0660-\u0669]/g, function (c) { return String(c.charCodeAt(0) - 0x660); })
      .replace(/[\u06F0-\u06F9]/g, function (c) { return String(c.charCodeAt(0) - 0x6F0); });
  }
  // A local Israeli number (one leading 0) gets the country code; one written with 00 is already international.
  window.waLink = function (phone, text) {
    var d = asciiDigits(phone).replace(/\D+/g, '');
    if (/^00/.test(d)) d = d.slice(2);
    else if (/^0/.test(d)) d = '972' + d.slice(1);
    return 'https://wa.me/' + d + '?text=' + encodeURIComponent(TL.str(text));
  };
  TL.waAnchor = function (phone, text, attrs, kids) {
    var a = { href: waLink(phone, text), target: '_blank', rel: 'noopener' };
    Object.keys(attrs || {}).forEach(function (k) { a[k] = attrs[k]; });
    return TL.el('a', a, kids);
  };

  // The old copy command first (it needs no permission on file://), then the clipboard interface; when both
  // refuse, the toast shows the start of the text so the user can still read it off.
  function legacyCopy(text) {
    var box = TL.el('textarea', { readonly: true, 'aria-hidden': 'true' });
    box.value = text;
    box.style.position = 'fixed'; box.style.opacity = '0'; box.style.top = '0';
    document.body.appendChild(box);
    var ok = false;
    try { box.select(); ok = document.execCommand('copy'); } catch (e) { ok = false; }
    box.remove();
    return ok;
  }
  TL.copyPlain = function (text, okKey, showChars) {
    text = TL.str(text);
    if (legacyCopy(text)) { toast(t(okKey)); return Promise.resolve(true); }
    var cb = navigator.clipboard;
    function refused() { toast(Array.from(text).slice(0, showChars).join('')); return false; }
    if (!cb || typeof cb.writeText !== 'function') return Promise.resolve(refused());
    return Promise.resolve().then(function () { return cb.writeText(text); })
      .then(function () { toast(t(okKey)); return true; }, refused);
  };
})();
