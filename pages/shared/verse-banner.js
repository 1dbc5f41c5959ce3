/* Verse banner: a short verse in the page language, a new one each UTC day */
(function () {
  'use strict';

  // Public-domain wording: King James, Hebrew Masoretic text, Russian Synodal, Arabic Van Dyck.
  var GROUPS = {
    en: { dir: 'ltr', hint: 'Tap for the next verse', verses: [
      ['Commit thy works unto the LORD, and thy thoughts shall be established.', 'Proverbs 16:3'],
      ['The LORD is my shepherd; I shall not want.', 'Psalm 23:1']] },
    he: { dir: 'rtl', hint: 'הקישו לפסוק הבא', verses: [
      ['גֹּל אֶל־ה׳ מַעֲשֶׂיךָ, וְיִכֹּנוּ מַחְשְׁבֹתֶיךָ.', 'משלי ט״ז, ג׳'],
      ['ה׳ רֹעִי, לֹא אֶחְסָר.', 'תהלים כ״ג, א׳']] },
    ru: { dir: 'ltr', hint: null, verses: [
      ['Предай Господу дела твои, и предприятия твои совершатся.', 'Притчи 16:3'],
      ['Господь — Пастырь мой; я ни в чём не буду нуждаться.', 'Псалом 22:1']] },
    ar: { dir: 'rtl', hint: 'انقر للآية التالية', verses: [
      ['أَلْقِ عَلَى الرَّبِّ أَعْمَالَكَ فَتُثَبَّتَ أَفْكَارُكَ.', 'الأمثال 16: 3'],
      ['الرَّبُّ رَاعِيَّ فَلاَ يُعْوِزُنِي شَيْءٌ.', 'المزامير 23: 1']] }
  };
  var RU_HINT = 'Нажмите, чтобы увидеть следующий стих';
  var CROSS = 'M6.5 1h3v5h5v3h-5v12h-3V9h-5V6h5z';
  var NS = 'http://www.w3.org/2000/svg';

  var box = null, extra = 0;

  function own(o, k) { return !!o && Object.prototype.hasOwnProperty.call(o, k); }
  function app() {
    try { if (typeof HBAPP !== 'undefined' && HBAPP) return HBAPP; } catch (e) { /* not yet defined */ }
    return {};
  }
  function ruHint() {
    try {
      if (typeof RUC !== 'undefined' && own(RUC, 'Tap for the next verse') && RUC['Tap for the next verse']) return RUC['Tap for the next verse'];
    } catch (e) { /* no dictionary */ }
    return RU_HINT;
  }
  function group() {
    var l = String(document.documentElement.lang || '').toLowerCase().slice(0, 2);
    return own(GROUPS, l) ? l : 'en';
  }
  function day() { return Math.floor(Date.now() / 86400000); }

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text != null) e.textContent = text;
    return e;
  }

  function render() {
    if (!box) return;
    box.hidden = app().name === 'coinwell';
    var g = group(), n = (day() + extra) % 2;
    Array.prototype.forEach.call(box.querySelectorAll('.hb-verse-g'), function (node) {
      var mine = node.getAttribute('data-g') === g;
      node.hidden = !mine;
      if (!mine) return;
      var v = GROUPS[g].verses[n];
      node.querySelector('.hb-verse-t').textContent = v[0];
      node.querySelector('.hb-verse-r').textContent = v[1];
      node.querySelector('.hb-verse-h').textContent = g === 'ru' ? ruHint() : GROUPS[g].hint;
      node.setAttribute('data-n', String(n));
    });
  }

  function next() { extra = (extra + 1) % 2; render(); }

  function build() {
    if (box) return;
    box = document.getElementById('hb-verse') || el('div');
    box.id = 'hb-verse';
    // Translation layers and the icon set leave the banner alone.
    box.className = (box.className ? box.className + ' ' : '') + 'hb-verse no-icon notranslate';
    box.setAttribute('data-noi18n', '');
    box.setAttribute('data-no-icon', '');
    box.setAttribute('translate', 'no');
    box.setAttribute('role', 'button');
    box.tabIndex = 0;
    box.textContent = '';
    var svg = document.createElementNS(NS, 'svg');
    svg.setAttribute('class', 'hb-cross');
    svg.setAttribute('viewBox', '0 0 16 22');
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('focusable', 'false');
    var path = document.createElementNS(NS, 'path');
    path.setAttribute('d', CROSS);
    svg.appendChild(path);
    box.appendChild(svg);
    Object.keys(GROUPS).forEach(function (k) {
      var g = el('div', 'hb-verse-g');
      g.setAttribute('data-g', k);
      g.lang = k;
      g.dir = GROUPS[k].dir;
      g.appendChild(el('span', 'hb-verse-t'));
      g.appendChild(el('span', 'hb-verse-r'));
      g.appendChild(el('span', 'hb-verse-h'));
      box.appendChild(g);
    });
    box.addEventListener('click', next);
    box.addEventListener('keydown', function (ev) {
      if (ev.key === 'Enter' || ev.key === ' ') { ev.preventDefault(); next(); }
    });
    if (!box.parentNode) document.body.insertBefore(box, document.body.firstChild);
    new MutationObserver(render).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
    document.addEventListener('visibilitychange', function () { if (!document.hidden) render(); });
    render();
  }

  function start() {
    try { build(); } catch (e) { if (window.console) console.error('verse-banner', e); }
  }

  window.HBV = { next: next, render: render };
  if (document.body) start();
  else document.addEventListener('DOMContentLoaded', start);
  // The descriptor may arrive after this block; hide the banner in the bookkeeping page once it does.
  document.addEventListener('DOMContentLoaded', function () { try { render(); } catch (e) { /* banner stays */ } });
})();
