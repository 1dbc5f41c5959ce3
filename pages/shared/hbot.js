/* Helper bot: a round button with a face and a badge, a panel of reminders and tips, quiet mode and a greeting; each page configures it with HBOT */
var HBOTUI = (function () {
  'use strict';

  var DAY = 86400000, START_MS = 1200, TICK_MS = 800, BADGE_MS = 5000, GREET_MS = 6000;
  var SIDE = 12, SIZE = 58, PANEL_UP = 66, GREET_UP = 8;
  // Hebrew and Arabic here; Russian comes from RUC.
  var TX = {
    'Helper': { he: 'עוזר', ar: 'المساعد' },
    'your helper': { he: 'העוזר שלך', ar: 'مساعدك' },
    'Close': { he: 'סגירה', ar: 'إغلاق' },
    'Here is what needs you:': { he: 'הנה מה שמחכה לך:', ar: 'إليك ما يحتاج إليك:' },
    'All good! Nothing needs you now.': { he: 'הכול טוב! כרגע שום דבר לא מחכה לך.', ar: 'كل شيء بخير! لا شيء يحتاج إليك الآن.' },
    'Got it': { he: 'הבנתי', ar: 'فهمت' },
    'Tip': { he: 'טיפ', ar: 'نصيحة' },
    'Next tip': { he: 'הטיפ הבא', ar: 'النصيحة التالية' },
    'Quiet mode': { he: 'מצב שקט', ar: 'الوضع الهادئ' },
    'Turn alerts on': { he: 'הפעלת התראות', ar: 'تشغيل التنبيهات' },
    'Hi! I am {name}. Tap me for tips and reminders.': {
      he: 'היי! אני {name}. הקישו עליי לטיפים ולתזכורות.',
      ru: 'Привет! Я {name}. Нажмите на меня, чтобы увидеть советы и напоминания.',
      ar: 'مرحباً! أنا {name}. اضغط عليّ لترى النصائح والتذكيرات.' }
  };

  var cfg = null, st = null, key = '', ui = null, greetTimer = 0, started = false;

  function own(o, k) { return HBUI.own(o, k); }
  function isObj(v) { return !!v && typeof v === 'object' && !Array.isArray(v); }
  function today() { return Math.floor(Date.now() / DAY); }
  function lang() { return HBUI.lang(cfg); }
  function T(en) { return HBUI.text(TX, en, lang()); }
  // A localised object: its own text, else for Russian the page's RUX and for Arabic ARC of the English, else English.
  function loc(o) {
    if (typeof o === 'string') return o;
    if (!isObj(o)) return '';
    var l = lang(), en = typeof o.en === 'string' ? o.en : '', mine = typeof o[l] === 'string' && o[l] ? o[l] : '';
    if (l === 'en' || mine) return mine || en;
    if (l === 'ru') {
      try { if (typeof RUX === 'function') { var r = RUX(en); if (typeof r === 'string' && r) return r; } } catch (e) { /* no page dictionary */ }
      return en;
    }
    if (l === 'ar') return HBUI.text(null, en, 'ar');
    return en;
  }

  /* ---------- state ---------- */
  function load() {
    var s = { dis: {}, quiet: false, seen: false, tip: -1, gc: 0 }, v = null;
    try { v = JSON.parse(localStorage.getItem(key)); } catch (e) { v = null; }
    if (isObj(v)) {
      for (var k in v) if (own(v, k) && k !== '__proto__') s[k] = v[k];
      var dis = {};
      if (isObj(v.dis)) for (var id in v.dis) if (own(v.dis, id) && id !== '__proto__' && typeof v.dis[id] === 'number') dis[id] = v.dis[id];
      s.dis = dis;
      s.quiet = v.quiet === true;
      s.seen = v.seen === true;
      s.tip = typeof v.tip === 'number' && isFinite(v.tip) ? Math.floor(v.tip) : -1;
      s.gc = typeof v.gc === 'number' && isFinite(v.gc) ? v.gc : 0;
    }
    return s;
  }
  // Without storage the state lives on for this visit.
  function save() { try { localStorage.setItem(key, JSON.stringify(st)); } catch (e) { /* kept in memory */ } }

  function active() {
    var list;
    try { list = cfg.reminders(); } catch (e) { list = []; }
    if (!Array.isArray(list)) return [];
    var now = today();
    return list.filter(function (r) {
      return isObj(r) && typeof r.id === 'string' && r.id && !(own(st.dis, r.id) && st.dis[r.id] > now);
    });
  }
  function tips() { return Array.isArray(cfg.tips) ? cfg.tips : []; }
  function tipIndex() {
    var n = tips().length;
    if (!n) return -1;
    if (st.tip < 0) { st.tip = today() % n; save(); }
    return st.tip % n;
  }

  /* ---------- the parts ---------- */
  function el(tag, cls, content) { return HBUI.el(tag, cls, content); }
  function face() {
    var f = el('span', 'hbot-face');
    f.setAttribute('aria-hidden', 'true');
    f.innerHTML = typeof cfg.svg === 'string' ? cfg.svg : '';
    return f;
  }
  function build() {
    var b = HBUI.leaveAlone(HBUI.button('hbot-btn'));
    b.setAttribute('aria-expanded', 'false');
    b.appendChild(face());
    var badge = el('span', 'hbot-badge');
    badge.hidden = true;
    b.appendChild(badge);
    b.addEventListener('click', function (e) { e.preventDefault(); if (ui.panel.hidden) open(); else close(); });
    var panel = HBUI.leaveAlone(el('div', 'hbot hbot-panel'));
    panel.setAttribute('role', 'dialog');
    panel.hidden = true;
    var bubble = HBUI.leaveAlone(el('div', 'hbot hbot-bubble'));
    bubble.setAttribute('role', 'status');
    bubble.hidden = true;
    var spacer = el('div', 'hbot-spacer');
    spacer.setAttribute('aria-hidden', 'true');
    [spacer, b, panel, bubble].forEach(function (e) { document.body.appendChild(e); });
    ui = { btn: b, badge: badge, panel: panel, bubble: bubble };
    document.addEventListener('pointerdown', function (e) {
      if (!ui.panel.hidden && !ui.panel.contains(e.target) && !ui.btn.contains(e.target)) close();
    }, true);
    document.addEventListener('keydown', function (e) {
      if (!ui.panel.hidden && (e.key === 'Escape' || e.key === 'Esc')) { close(); ui.btn.focus(); }
    });
  }

  function badge() {
    if (!ui) return 0;
    var n = active().length, show = n > 0 && !st.quiet;
    ui.badge.hidden = !show;
    ui.badge.textContent = show ? String(n) : '';
    var label = cfg.name + ' · ' + T('Helper');
    // the shown count leads the name, so the name holds what the button shows
    ui.btn.setAttribute('aria-label', show ? n + ' · ' + label : label);
    ui.btn.title = T('Helper');
    return n;
  }

  function render() {
    var p = ui.panel, l = lang(), list = active();
    p.textContent = '';
    p.lang = l;
    p.dir = getComputedStyle(document.documentElement).direction === 'rtl' ? 'rtl' : 'ltr';
    p.setAttribute('aria-label', cfg.name);
    var head = el('div', 'hbot-head');
    head.appendChild(face());
    var name = el('div', 'hbot-name', cfg.name);
    name.appendChild(el('small', null, ' · ' + T('your helper')));
    head.appendChild(name);
    var x = HBUI.button('hbw-b hbot-x', '✕', close);
    x.setAttribute('aria-label', T('Close'));
    x.title = T('Close');
    head.appendChild(x);
    p.appendChild(head);
    p.appendChild(el('p', 'hbot-lead', list.length ? T('Here is what needs you:') : T('All good! Nothing needs you now.')));
    list.forEach(function (r) {
      var box = el('div', 'hbot-rem' + (r.urgent ? ' hbot-urgent' : ''));
      box.setAttribute('data-id', r.id);
      box.appendChild(el('p', 'hbot-rem-text', (typeof r.icon === 'string' && r.icon ? r.icon : '🔔') + ' ' + loc(r.text)));
      var acts = el('div', 'hbot-acts');
      if (r.go && typeof r.go.action === 'function') {
        acts.appendChild(HBUI.button('hbw-b hbw-main', loc(r.go.label), function () { close(); r.go.action(); }));
      }
      acts.appendChild(HBUI.button('hbw-b', '✔ ' + T('Got it'), function () {
        var days = typeof r.snooze === 'number' && r.snooze > 0 ? r.snooze : 1;
        st.dis[r.id] = today() + days;
        save();
        badge();
        render();
      }));
      box.appendChild(acts);
      p.appendChild(box);
    });
    var i = tipIndex();
    if (i >= 0) {
      var tip = el('div', 'hbot-tip');
      tip.appendChild(el('p', 'hbot-tip-h', '💡 ' + T('Tip')));
      tip.appendChild(el('p', 'hbot-tip-text', loc(tips()[i])));
      var acts2 = el('div', 'hbot-acts');
      acts2.appendChild(HBUI.button('hbw-b', T('Next tip'), function () {
        st.tip = (tipIndex() + 1) % tips().length;
        save();
        render();
      }));
      tip.appendChild(acts2);
      p.appendChild(tip);
    }
    var quiet = HBUI.button('hbw-b hbot-quiet', st.quiet ? '🔔 ' + T('Turn alerts on') : '🔕 ' + T('Quiet mode'), function () {
      st.quiet = !st.quiet;
      save();
      badge();
      render();
    });
    quiet.setAttribute('aria-pressed', st.quiet ? 'true' : 'false');
    p.appendChild(quiet);
  }

  function open() {
    if (!ui || ui.btn.hidden) return;
    hideGreeting();
    if (!st.seen) { st.seen = true; save(); }
    render();
    ui.panel.hidden = false;
    ui.btn.setAttribute('aria-expanded', 'true');
    place();
  }
  function close() {
    if (!ui || ui.panel.hidden) return;
    ui.panel.hidden = true;
    ui.btn.setAttribute('aria-expanded', 'false');
  }

  function greet() {
    var b = ui.bubble;
    HBUI.speak(b, lang());
    b.textContent = T('Hi! I am {name}. Tap me for tips and reminders.').replace('{name}', cfg.name);
    b.hidden = false;
    place();
    greetTimer = setTimeout(hideGreeting, GREET_MS);
    document.addEventListener('pointerdown', hideGreeting, { capture: true, once: true });
  }
  function hideGreeting() {
    clearTimeout(greetTimer);
    if (ui) ui.bubble.hidden = true;
  }

  function rendered(e) {
    if (!e || !e.getClientRects().length) return false;
    var cs = getComputedStyle(e);
    return cs.display !== 'none' && cs.visibility !== 'hidden';
  }
  function setupShown() {
    var sel = typeof cfg.setup === 'string' && cfg.setup ? cfg.setup : '#setup', list;
    try { list = document.querySelectorAll(sel); } catch (e) { list = document.querySelectorAll('#setup'); }
    for (var i = 0; i < list.length; i++) if (rendered(list[i])) return true;
    return false;
  }
  // A bottom bar that shows lifts the button above it; a named bar that is gone leaves it above the safe area.
  function bottom() {
    var fallback = typeof cfg.bottom === 'string' && cfg.bottom ? cfg.bottom : '16px';
    if (!cfg.nav) return fallback;
    var nav = null;
    try { nav = document.querySelector(cfg.nav); } catch (e) { nav = null; }
    if (!nav) return fallback;
    var r = nav.getBoundingClientRect();
    if (rendered(nav) && r.height > 0 && r.bottom >= window.innerHeight - 1 && r.top > window.innerHeight / 2) return Math.round(r.height + 12) + 'px';
    return 'calc(16px + env(safe-area-inset-bottom, 0px))';
  }
  function place() {
    if (!ui) return;
    var rtl = getComputedStyle(document.documentElement).direction === 'rtl';
    var atStart = cfg.side === 'start', left = rtl ? !atStart : atStart;
    var b = bottom(), near = left ? 'left' : 'right', far = left ? 'right' : 'left';
    [[ui.btn, SIDE, 0], [ui.panel, SIDE, PANEL_UP], [ui.bubble, SIDE + SIZE + 8, GREET_UP]].forEach(function (x) {
      x[0].style[near] = x[1] + 'px';
      x[0].style[far] = 'auto';
      x[0].style.bottom = x[2] ? 'calc(' + b + ' + ' + x[2] + 'px)' : b;
    });
  }
  function tick() {
    if (!ui) return;
    if (setupShown()) {
      ui.btn.hidden = true;
      close();
      hideGreeting();
    } else ui.btn.hidden = false;
    place();
  }

  function init() {
    if (started || !document.body) return false;
    var c = null;
    try { c = window.HBOT; } catch (e) { c = null; }
    if (!isObj(c) || typeof c.name !== 'string' || !c.name) return false;
    started = true;
    cfg = c;
    key = 'helperbot:' + cfg.name;
    st = load();
    try {
      build();
      tick();
      badge();
      // A greeting the user cannot see (first-run screen, a page rule hiding the bot) is not counted.
      if (!st.seen && st.gc < 2 && rendered(ui.btn)) { st.gc += 1; save(); greet(); }
      setInterval(tick, TICK_MS);
      setInterval(badge, BADGE_MS);
      window.addEventListener('resize', place);
    } catch (e) { if (window.console) console.error('hbot', e); }
    return true;
  }

  setTimeout(function () { try { init(); } catch (e) { if (window.console) console.error('hbot', e); } }, START_MS);

  return { init: init, badge: badge, open: open, close: close };
})();
