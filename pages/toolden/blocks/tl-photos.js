// tl-photos: a job's before and after photos (the Photos tab and card button) and the side-by-side picture for the client.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_PHOTOS);
  var TAGS = ['before', 'after'];
  // Bigger files are not read at all: decoding one can take the whole memory of a phone.
  var MAX_BYTES = 30 * 1024 * 1024;
  var SIDE = 1400, QUALITY = 0.74;

  function pics(j) {
    return (j && Array.isArray(j.pics) ? j.pics : []).filter(function (p) {
      return p && typeof p.id === 'string' && TAGS.indexOf(p.tag) >= 0;
    });
  }
  function picsOf(j, tag) { return pics(j).filter(function (p) { return p.tag === tag; }); }
  // The newest by time added; without a readable time the later one in the list wins.
  function lastPic(j, tag) {
    var best = null, bt = -Infinity;
    picsOf(j, tag).forEach(function (p) {
      var at = Date.parse(p.at);
      if (!isFinite(at)) at = -Infinity;
      if (!best || at >= bt) { best = p; bt = at; }
    });
    return best;
  }
  function isImg(src) { return typeof src === 'string' && (window.safeImgSrc ? safeImgSrc(src) !== '' : /^data:image\//.test(src)); }
  function redraw() { if (TL.isOpen('tools')) TL.toolsRedraw(); else renderAll(); }

  // Resolves true when the photo was stored and added to the job.
  function addPhoto(jobId, tag, file) {
    if (!file || TAGS.indexOf(tag) < 0) return Promise.resolve(false);
    if (file.size > MAX_BYTES) { alert(t('ph_big')); return Promise.resolve(false); }
    if (file.type && !/^image\//.test(file.type)) { alert(t('ph_bad')); return Promise.resolve(false); }
    if (!window.HBF) { alert(t('ph_nostore')); return Promise.resolve(false); }
    return HBF.shrink(file, SIDE, QUALITY).then(function (data) {
      if (!/^data:image\/jpeg;base64,/.test(data)) throw new Error('bad image');
      return data;
    }).then(function (data) {
      var id = 'tl-pic-' + TL.uid('p');
      return TL.images.put(id, data).then(function () {
        var j = TL.findJob(jobId);
        // The job went away while the photo was read.
        if (!j) { TL.images.release(id); return false; }
        if (!Array.isArray(j.pics)) j.pics = [];
        j.pics.push({ id: id, tag: tag, at: new Date().toISOString() });
        TL.saveJobs();
        redraw();
        toast(t('ph_added'));
        return true;
      }, function (e) {
        console.error('photo store', e);
        alert(t('ph_nostore'));
        return false;
      });
    }, function () {
      alert(t('ph_bad'));
      return false;
    });
  }

  function removePhoto(jobId, picId) {
    var j = TL.findJob(jobId);
    if (!j || !confirm(t('ph_del_q'))) return Promise.resolve(false);
    j.pics = (Array.isArray(j.pics) ? j.pics : []).filter(function (p) { return !(p && p.id === picId); });
    var saved = TL.saveJobs();
    redraw();
    // The image goes only once the jobs without it are saved: a failed save must not leave a job pointing at nothing.
    return Promise.resolve(saved).then(function (ok) {
      if (ok === false) return false;
      return TL.images.release(picId);
    }).then(function () { return true; }, function () { return true; });
  }

  function loadImg(src) {
    return new Promise(function (res, rej) {
      var img = new Image();
      img.onload = function () { if (img.naturalWidth && img.naturalHeight) res(img); else rej(new Error('empty image')); };
      img.onerror = function () { rej(new Error('bad image')); };
      img.src = src;
    });
  }

  // The side-by-side picture of the newest before and after photos, as a canvas.
  var H = 900, M = 16, FOOT = 70;
  function drawPicture(before, after) {
    var bw = Math.max(1, Math.round(before.naturalWidth * H / before.naturalHeight));
    var aw = Math.max(1, Math.round(after.naturalWidth * H / after.naturalHeight));
    var c = document.createElement('canvas');
    c.width = bw + aw + 3 * M;
    c.height = H + 2 * M + FOOT;
    var g = c.getContext('2d');
    g.fillStyle = '#0E2A43';
    g.fillRect(0, 0, c.width, c.height);
    g.drawImage(before, M, M, bw, H);
    g.drawImage(after, 2 * M + bw, M, aw, H);
    // Hebrew and Arabic words keep their own order inside a left-anchored label.
    g.direction = 'ltr';
    g.textAlign = 'left';
    [[t('ph_lbl_before'), M], [t('ph_lbl_after'), 2 * M + bw]].forEach(function (l) {
      g.font = 'bold 44px Arial';
      var w = g.measureText(l[0]).width;
      g.fillStyle = 'rgba(0,0,0,.65)';
      g.fillRect(l[1] + 16, M + 16, w + 36, 64);
      g.fillStyle = '#fff';
      g.textBaseline = 'middle';
      g.fillText(l[0], l[1] + 16 + 18, 64);
    });
    var who = TL.str(S.name) + (S.niche ? ' · ' + TL.str(S.niche) : '');
    if (who) {
      g.font = 'bold 34px Arial';
      g.fillStyle = '#F2E8D5';
      g.textBaseline = 'alphabetic';
      g.fillText(who, 24, H + 2 * M + 46);
    }
    return c;
  }
  function makePicture(jobId) {
    var j = TL.findJob(jobId);
    var b = lastPic(j, 'before'), a = lastPic(j, 'after');
    if (!b || !a) return Promise.resolve(null);
    return Promise.all([TL.images.get(b.id), TL.images.get(a.id)]).then(function (srcs) {
      if (!isImg(srcs[0]) || !isImg(srcs[1])) throw new Error('photo missing');
      return Promise.all(srcs.map(loadImg));
    }).then(function (imgs) { return TL.canvasBlob(drawPicture(imgs[0], imgs[1]), 'image/jpeg', 0.85); });
  }
  function sharePicture(jobId) {
    var j = TL.findJob(jobId);
    if (!j) return Promise.resolve(null);
    var name = TL.fileName('before-after-', j.client, '.jpg');
    var text = TL.str(j.client || t('tools_job')) + ' — ' + t('ph_share');
    return makePicture(jobId).then(function (blob) {
      if (!blob) return null;
      return TL.shareFile(blob, name, text);
    }).catch(function (e) {
      console.error('before-after picture', e);
      toast(t('ph_ba_fail'));
      return null;
    });
  }
  TL.photos = { add: addPhoto, remove: removePhoto, picture: makePicture, share: sharePicture, last: lastPic, list: pics };

  // ---- full size ----
  function viewPhoto(id) {
    var src = TL.images.cached(id);
    if (!isImg(src)) return;
    TL.openModal('photo', function (body) {
      body.classList.add('ph-full');
      body.appendChild(el('img', { src: src, alt: '', id: 'phFullImg', onclick: function () { TL.closeModal('photo'); } }));
      body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', id: 'phFullClose', text: t('tools_close'), onclick: function () { TL.closeModal('photo'); } })]));
    });
  }

  // ---- the tab ----
  function thumb(j, p) {
    var img = el('img', { alt: '', cls: 'ph-img' });
    var box = el('div', { cls: 'ph-thumb', 'data-id': p.id }, [
      el('button', { type: 'button', cls: 'ph-open', 'aria-label': t('ph_view'), onclick: function () { viewPhoto(p.id); } }, [img]),
      el('button', { type: 'button', cls: 'ph-del', 'aria-label': t('ph_del'), title: t('ph_del'), onclick: function () { removePhoto(j.id, p.id); } }, ['✕'])
    ]);
    function show(src) {
      if (isImg(src)) img.src = src;
      else box.classList.add('missing');
    }
    img.addEventListener('error', function () { img.removeAttribute('src'); box.classList.add('missing'); });
    var hit = TL.images.cached(p.id);
    if (hit) show(hit); else TL.images.get(p.id).then(show, function () { show(null); });
    return box;
  }
  function column(j, tag) {
    var list = picsOf(j, tag);
    var head = tag === 'before' ? '⬅ ' + t('ph_before') : t('ph_after') + ' ➡';
    var grid = el('div', { cls: 'ph-grid' });
    list.forEach(function (p) { grid.appendChild(thumb(j, p)); });
    if (!list.length) grid.appendChild(el('p', { cls: 'dim small ph-none', text: t('ph_none') }));
    var input = el('input', { type: 'file', accept: 'image/*', capture: 'environment', cls: 'ph-pick', 'data-tag': tag, hidden: true });
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.value = '';
      if (file) addPhoto(j.id, tag, file);
    });
    return el('section', { cls: 'ph-col', 'data-tag': tag }, [
      el('h3', { text: head }),
      grid,
      el('button', { type: 'button', cls: 'btn ph-add', 'data-tag': tag, onclick: function () { input.click(); } }, ['＋ ' + t('ph_add')]),
      input
    ]);
  }
  function render(pane, j) {
    pane.classList.add('photos');
    pane.appendChild(el('div', { cls: 'ph-cols' }, TAGS.map(function (tag) { return column(j, tag); })));
    var both = !!(lastPic(j, 'before') && lastPic(j, 'after'));
    var btn = el('button', { type: 'button', cls: 'btn primary ph-ba', id: 'phBA', disabled: !both }, ['🖼 ' + t('ph_ba')]);
    btn.addEventListener('click', function () {
      if (btn.getAttribute('aria-busy') === 'true') return;
      btn.setAttribute('aria-busy', 'true');
      sharePicture(j.id).then(function () { btn.removeAttribute('aria-busy'); });
    });
    pane.appendChild(el('div', { cls: 'ph-barow' }, [btn, el('p', { cls: 'dim small', id: 'phBAHint', text: t(both ? 'ph_ba_hint' : 'ph_ba_need') })]));
  }
  TL.addToolTab({ id: 'photos', icon: '📸', key: 'ph_tab', order: 10, render: render });
  TL.addToolButton(10, function (j) {
    var n = pics(j).length;
    return TL.toolButton('📸 ' + t('ph_tab') + (n ? ' · ' + n : ''), function () { openTools(j.id, 'photos'); }, 'photos');
  });
})();
