/* Common ground of the shared windows: the host's language, text lookup, elements the pages' own translation layers leave alone */
var HBUI = (function () {
  'use strict';

  function own(o, k) { return !!o && typeof o === 'object' && Object.prototype.hasOwnProperty.call(o, k); }
  function ask(fn) { try { return typeof fn === 'function' && !!fn(); } catch (e) { return false; } }
  function global(name) {
    try { var v = window[name]; return v && typeof v === 'object' ? v : null; } catch (e) { return null; }
  }

  // The language a descriptor (HBAPP, or a helper bot's configuration) reports.
  function lang(desc) {
    var d = desc || global('HBAPP') || {};
    return ask(d.he) ? 'he' : ask(d.ru) ? 'ru' : ask(d.ar) ? 'ar' : 'en';
  }

  // A row's own text for the language, else Russian from RUC and Arabic from ARC by the English text, else English.
  function text(table, en, l) {
    if (l === 'en') return en;
    var row = own(table, en) ? table[en] : null;
    if (row && typeof row[l] === 'string' && row[l]) return row[l];
    var dict = l === 'ru' ? global('RUC') : l === 'ar' ? global('ARC') : null;
    if (own(dict, en) && typeof dict[en] === 'string' && dict[en]) return dict[en];
    return en;
  }
  function el(tag, cls, content) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (content != null) e.textContent = content;
    return e;
  }
  function button(cls, content, onClick) {
    var b = el('button', cls, content);
    b.type = 'button';
    if (onClick) b.addEventListener('click', function (ev) {
      ev.preventDefault();
      try { onClick(ev); } catch (e) { if (window.console) console.error(e); }
    });
    return b;
  }
  // The shared windows choose their own language; the pages' display layers must not translate them again.
  function leaveAlone(e) {
    e.setAttribute('data-noi18n', '');
    e.setAttribute('data-notr', '');
    e.setAttribute('data-noar', '');
    e.setAttribute('translate', 'no');
    return e;
  }
  function speak(e, l) {
    e.lang = l;
    e.dir = l === 'he' || l === 'ar' ? 'rtl' : 'ltr';
  }

  return { own: own, lang: lang, text: text, el: el, button: button,
    leaveAlone: leaveAlone, speak: speak };
})();
