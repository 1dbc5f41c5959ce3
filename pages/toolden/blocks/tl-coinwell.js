// tl-coinwell: the bookkeeping tab (carried page in a same-origin frame), its language and tidy-up, and the job sync.
var TLCW = (function () {
  var S = TL.state;
  var CW = { frame: null, decoded: 0, syncs: 0 };
  var DAY = 86400000;

  // ---- carried page ----
  var B64 = new Uint8Array(256);
  (function () {
    var a = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
    for (var i = 0; i < 256; i++) B64[i] = 255;
    for (var j = 0; j < 64; j++) B64[a.charCodeAt(j)] = j;
  })();
  // A plain loop is several times faster than atob plus a mapped copy for a page of this size.
  function decodeB64(s) {
    var n = s.length, buf = new Uint8Array(Math.floor(n * 3 / 4) + 3), o = 0, acc = 0, bits = 0;
    for (var i = 0; i < n; i++) {
      var v = B64[s.charCodeAt(i) & 255];
      if (v === 255) continue; // white space, padding
      acc = (acc << 6) | v; bits += 6;
      if (bits >= 8) { bits -= 8; buf[o++] = (acc >> bits) & 255; }
    }
    return new TextDecoder('utf-8').decode(buf.subarray(0, o));
  }
  CW.decodeB64 = decodeB64;
  function carriedPage() {
    var e = document.getElementById('coinwell-src');
    if (!e) return '';
    CW.decoded++;
    return decodeB64(e.textContent || '');
  }

  function win() { try { return CW.frame && CW.frame.contentWindow; } catch (e) { return null; } }

  function langSync() {
    TL.guard('cw lang', function () {
      var w = win();
      if (w && typeof w.setLang === 'function' && w.state && w.state.lang !== S.lang) w.setLang(S.lang);
    });
  }
  CW.langSync = langSync;

  var TIDY_CSS = '.hb-bridge-btn,#hb-bridge,#hbBridge,.hbot-btn,#hbot-btn,#hbot,#hbot-bubble,.hbot-bubble,#hbot-panel,.hbot-panel,#hbot-speech,.hbot-speech{display:none!important}';
  function tidy() {
    TL.guard('cw tidy', function () {
      var w = win(), d = w && w.document;
      if (!d || !d.head) return;
      if (!d.getElementById('tl-tidy')) {
        var st = d.createElement('style');
        st.id = 'tl-tidy'; st.textContent = TIDY_CSS;
        d.head.appendChild(st);
      }
      var f = d.getElementById('su-name') || d.getElementById('fr-name');
      if (f && !f.value && S.signedIn && S.name) f.value = S.name;
    });
  }

  function sizeFrame() {
    TL.guard('cw size', function () {
      if (!CW.frame) return;
      var top = document.getElementById('tabs'), hdr = document.getElementById('hdr');
      var topBottom = 0, bottomBar = 0;
      [hdr, top].forEach(function (e) {
        if (!e) return;
        var r = e.getBoundingClientRect();
        if (getComputedStyle(e).position === 'fixed' && r.top > window.innerHeight / 2) bottomBar = r.height;
        else topBottom = Math.max(topBottom, r.bottom);
      });
      CW.frame.style.height = Math.max(420, window.innerHeight - topBottom - bottomBar - 24) + 'px';
    });
  }

  function ensureFrame(host) {
    if (CW.frame) { if (host && CW.frame.parentNode !== host) host.appendChild(CW.frame); return; }
    var html = carriedPage();
    var f = document.createElement('iframe');
    f.id = 'cwFrame'; f.className = 'cwframe'; f.title = 'Coinwell';
    f.addEventListener('load', function () {
      tidy();
      setTimeout(langSync, 300);
    });
    CW.frame = f;
    f.srcdoc = html;
    (host || document.getElementById('view-coinwell')).appendChild(f);
  }

  function onOpen() {
    TL.guard('cw open', function () {
      ensureFrame(document.getElementById('view-coinwell'));
      document.documentElement.classList.add('cw-shown');
      sizeFrame();
      langSync();
      setTimeout(function () { sync(); }, 50);
    });
  }
  function onClose() { document.documentElement.classList.remove('cw-shown'); }

  // The frame asks its page to re-read storage and redraw.
  window.v5Refresh = function () {
    TL.guard('cw refresh', function () {
      var w = win();
      if (!w || typeof w.loadState !== 'function') return;
      Promise.resolve().then(function () { return w.loadState(); }).then(function () {
        if (typeof w.renderAll === 'function') w.renderAll();
      }).catch(function (e) { console.error('cw refresh', e); });
    });
  };

  // ---- job sync ----
  function readList(key) {
    try { var v = JSON.parse(TL.rawGet(key)); return Array.isArray(v) ? v.filter(function (r) { return r && typeof r === 'object'; }) : []; }
    catch (e) { return []; }
  }
  function ymd(v) {
    var s = TL.str(v);
    if (/^\d{4}-\d{2}-\d{2}/.test(s)) return s.slice(0, 10);
    if (!s) return '';
    var d = new Date(s);
    return isNaN(d) ? '' : d.toISOString().slice(0, 10);
  }
  function addDays(d, n) { return new Date(Date.parse(d + 'T00:00:00Z') + n * DAY).toISOString().slice(0, 10); }
  function tail() { return Date.now().toString(36) + Math.floor(Math.random() * 1e6).toString(36); }

  // Monthly jobs are booked too: each month's ticket is its own job with its own id, and its income is real.
  function sync() {
    CW.syncs++;
    var changes = 0;
    try {
      if (!S.signedIn) return 0;
      var income = readList('coinwell:income'), recv = readList('coinwell:recv');
      var inSrc = Object.create(null), rvSrc = Object.create(null), money = TL.jobMoney(S.finances || []);
      income.forEach(function (r) { if (r.src) inSrc[r.src] = true; });
      recv.forEach(function (r) { if (r.src && !rvSrc[r.src]) rvSrc[r.src] = r; });
      var drop = Object.create(null), today = TL.todayUTC(), addIn = [], addRv = [];
      (S.jobs || []).forEach(function (j) {
        if (!j || j.demo || j.status !== 'Done' || !j.id) return;
        var spent = (money[j.id] || { spent: 0 }).spent;
        // The income is the whole job; what waits for payment is what the deposits leave.
        var amount = Math.round((TL.num(j.amount) + (j.exclExpenses ? spent : 0)) * 100) / 100;
        if (!(amount > 0)) return;
        var k = 'td:' + j.id;
        var date = ymd(j.closedAt) || ymd(j.doneAt) || ymd(j.endDate) || today;
        if (j.checkedOut) {
          if (!inSrc[k]) {
            addIn.push({ id: 'in' + tail(), date: date, amount: amount, source: TL.str(j.client) + ' (Toolden)', src: k });
            inSrc[k] = true; changes++;
          }
          if (rvSrc[k]) { drop[k] = true; changes++; }
        } else if (!inSrc[k]) {
          var owed = TL.owedFor(j, money), r = rvSrc[k];
          if (!(owed > 0)) { if (r) { drop[k] = true; delete rvSrc[k]; changes++; } }
          else if (!r) {
            r = { id: 'rv' + tail(), who: TL.str(j.client), amount: owed, date: date, due: addDays(date, 30), src: k };
            addRv.push(r); rvSrc[k] = r; changes++;
          } else if (r.amount !== owed) { r.amount = owed; changes++; }
        }
      });
      if (!changes) return 0;
      // Newest first: what this run adds goes to the front, in job order.
      income = addIn.concat(income);
      recv = addRv.concat(recv).filter(function (r) { return !(r.src && drop[r.src]); });
      TL.rawSet('coinwell:income', JSON.stringify(income));
      TL.rawSet('coinwell:recv', JSON.stringify(recv));
      window.v5Refresh();
    } catch (e) { console.error('cw sync', e); }
    return changes;
  }
  window.v6SyncCoinwell = sync;
  CW.sync = sync;

  // Every finished write of a jobs list is followed by a sync.
  TL.guard('cw save hook', function () {
    var base = window.safeSet;
    if (typeof base !== 'function') return;
    window.safeSet = function (key) {
      var p = base.apply(this, arguments);
      if (/:jobs$/.test(TL.str(key))) Promise.resolve(p).then(function () { sync(); }, function () {});
      return p;
    };
  });

  TL.registerView({ id: 'coinwell', key: 'tab_coinwell', icon: '📒', order: 35, render: function (host) { ensureFrame(host); sizeFrame(); } });
  TL.hook('languageChanged', langSync);
  TL.hook('enterApp', function () { setTimeout(sync, 60); });

  TL.guard('cw watch', function () {
    var wasShown = false;
    var check = function () {
      var v = document.getElementById('view-coinwell');
      var shown = !!v && !v.hidden && TL.shown === 'coinwell';
      if (shown && !wasShown) onOpen();
      if (!shown && wasShown) onClose();
      wasShown = shown;
    };
    new MutationObserver(check).observe(document.getElementById('views') || document.body, { attributes: true, subtree: true, childList: true, attributeFilter: ['hidden'] });
    window.addEventListener('resize', function () { if (wasShown) sizeFrame(); });
    // Tidy the frame as soon as it exists, for at most 15 s.
    var started = Date.now(), tick = setInterval(function () {
      if (CW.frame) { tidy(); clearInterval(tick); } else if (Date.now() - started > 15000) clearInterval(tick);
    }, 300);
  });
  setTimeout(sync, 60);
  return CW;
})();
