// cw-files: stand-in for the shared file store and easy view, used only while the shared block is absent.
(function () {
  try {
    if (typeof HBF === 'undefined') {
      var dbp = null;
      var open = function () {
        if (!dbp) dbp = new Promise(function (ok, fail) {
          var rq = indexedDB.open('tovrin-files', 1);
          rq.onupgradeneeded = function () { rq.result.createObjectStore('files'); };
          rq.onsuccess = function () { ok(rq.result); };
          rq.onerror = function () { dbp = null; fail(rq.error); };
        });
        return dbp;
      };
      var run = function (mode, fn) {
        return open().then(function (db) {
          return new Promise(function (ok, fail) {
            var tx = db.transaction('files', mode), out;
            var rq = fn(tx.objectStore('files'));
            rq.onsuccess = function () { out = rq.result; };
            tx.oncomplete = function () { ok(out); };
            tx.onerror = tx.onabort = function () { fail(tx.error || new Error('file store')); };
          });
        });
      };
      window.HBF = {
        put: function (k, v) { return run('readwrite', function (s) { return s.put(v, k); }).then(function () { return k; }); },
        get: function (k) { return run('readonly', function (s) { return s.get(k); }); },
        del: function (k) { return run('readwrite', function (s) { return s['delete'](k); }); },
        keys: function () { return run('readonly', function (s) { return s.getAllKeys(); }); },
        all: function () {
          return HBF.keys().then(function (ks) {
            var o = {};
            return ks.reduce(function (p, k) {
              return p.then(function () { return HBF.get(k).then(function (v) { o[k] = v; }); });
            }, Promise.resolve()).then(function () { return o; });
          });
        },
        shrink: function (file, side, q) {
          side = side || 1280; q = q || 0.72;
          return new Promise(function (ok, fail) {
            var url = URL.createObjectURL(file), img = new Image();
            img.onload = function () {
              try {
                var k = Math.min(1, side / Math.max(img.naturalWidth, img.naturalHeight));
                var c = document.createElement('canvas');
                c.width = Math.max(1, Math.round(img.naturalWidth * k));
                c.height = Math.max(1, Math.round(img.naturalHeight * k));
                var g = c.getContext('2d');
                g.fillStyle = '#fff'; g.fillRect(0, 0, c.width, c.height);
                g.drawImage(img, 0, 0, c.width, c.height);
                URL.revokeObjectURL(url);
                ok(c.toDataURL('image/jpeg', q));
              } catch (e) { fail(new Error('bad image')); }
            };
            img.onerror = function () { URL.revokeObjectURL(url); fail(new Error('bad image')); };
            img.src = url;
          });
        }
      };
    }
    if (typeof HBA === 'undefined') {
      var s = { size: 100, easy: false, light: false };
      try {
        var o = JSON.parse(localStorage.getItem('hbacc'));
        if (o && typeof o === 'object') for (var k in s) if (k in o) s[k] = o[k];
      } catch (e) { /* defaults stay */ }
      var root = document.documentElement;
      root.classList.toggle('hb-easy', !!s.easy);
      root.classList.toggle('hb-light', !!s.light);
      var z = Math.min(140, Math.max(100, typeof s.size === 'number' && isFinite(s.size) ? s.size : 100));
      var zoom = function () { if (document.body && z !== 100) document.body.style.zoom = String(z / 100); };
      if (document.body) zoom(); else document.addEventListener('DOMContentLoaded', zoom);
    }
  } catch (e) { console.error('cw-files', e); }
})();
