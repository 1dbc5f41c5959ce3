// tl-signature: the client's finger signature on the quote, the card's Sign button and the signed-quote picture.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_SIGN);
  var PAD_H = 180, GUIDE_Y = 140, INK = '#1a2430', GUIDE = '#c9b98f', OUT_W = 600;

  function signOf(j) { return j && j.sign && typeof j.sign.id === 'string' && j.sign.id ? j.sign : null; }
  function hourly(j) { return j.jobType === 'hourly'; }
  function when(iso) {
    var d = new Date(iso);
    if (isNaN(d)) return '';
    return new Intl.DateTimeFormat(TL.locale(), { dateStyle: 'medium', timeStyle: 'short' }).format(d);
  }
  // The stored image of a job's signature, for anything that prints or shows the signed quote.
  TL.signatureImage = function (job) {
    var s = signOf(job);
    return s ? TL.images.get(s.id) : Promise.resolve(null);
  };

  TL.addToolButton(20, function (j) {
    return TL.toolButton(signOf(j) ? '✅ ' + t('sg_signed') : '✍ ' + t('sg_tab'), function () { openTools(j.id, 'sign'); }, 'sgbtn');
  });

  function summary(j) {
    var box = el('div', { cls: 'sgsum', id: 'sgSum' }, [el('b', { text: t('sg_quote') }),
      el('div', {}, [j.description ? TL.user(j.description) : '—'])]);
    if (!hourly(j)) box.appendChild(el('div', {}, [t('sg_price') + ': ', el('span', { 'data-noi18n': true, text: fmt(j.amount) })]));
    box.appendChild(el('div', {}, [t('sg_from') + ': ', TL.user(S.name)]));
    return box;
  }

  // ---- the pad ----
  function makePad(wrap) {
    var w = Math.max(300, Math.round(wrap.clientWidth || 0));
    var dpr = window.devicePixelRatio || 1;
    var c = el('canvas', { id: 'sgPad', cls: 'sgpad' });
    c.width = Math.round(w * dpr); c.height = Math.round(PAD_H * dpr);
    c.style.width = w + 'px'; c.style.height = PAD_H + 'px';
    var ctx = c.getContext('2d');
    var pad = { canvas: c, inked: false };
    var last = null, finger = null;
    pad.clear = function () {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(0, 0, c.width, c.height);
      ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
      ctx.strokeStyle = GUIDE; ctx.lineWidth = 1; ctx.lineCap = 'butt';
      ctx.beginPath(); ctx.moveTo(16, GUIDE_Y); ctx.lineTo(w - 16, GUIDE_Y); ctx.stroke();
      ctx.strokeStyle = INK; ctx.lineWidth = 2.6; ctx.lineCap = 'round'; ctx.lineJoin = 'round';
      pad.inked = false; last = null; finger = null;
    };
    function at(e) {
      var r = c.getBoundingClientRect();
      return { x: (e.clientX - r.left) * (w / (r.width || w)), y: (e.clientY - r.top) * (PAD_H / (r.height || PAD_H)) };
    }
    c.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      // A second finger on the glass would join two strokes with a stray line.
      if (finger !== null && finger !== e.pointerId) return;
      e.preventDefault();
      finger = e.pointerId;
      try { c.setPointerCapture(e.pointerId); } catch (err) { /* capture is a nicety */ }
      last = at(e);
    });
    c.addEventListener('pointermove', function (e) {
      if (!last || e.pointerId !== finger) return;
      e.preventDefault();
      var p = at(e);
      ctx.beginPath(); ctx.moveTo(last.x, last.y); ctx.lineTo(p.x, p.y); ctx.stroke();
      last = p; pad.inked = true;
    });
    function end(e) { if (e.pointerId === finger) { last = null; finger = null; } }
    c.addEventListener('pointerup', end);
    c.addEventListener('pointercancel', end);
    pad.clear();
    return pad;
  }

  var saving = {};
  function saveSignature(jobId, pad, nameInput) {
    if (saving[jobId]) return;
    if (!pad.inked) { alert(t('sg_need_ink')); return; }
    var src = pad.canvas, out = document.createElement('canvas');
    out.width = OUT_W; out.height = Math.max(1, Math.round(OUT_W * src.height / src.width));
    out.getContext('2d').drawImage(src, 0, 0, out.width, out.height);
    var data;
    try { data = out.toDataURL('image/png'); } catch (e) { data = ''; }
    var now = Date.now(), id = 'tl-sig-' + jobId + '-' + now.toString(36);
    var name = TL.cut(TL.str(nameInput.value).trim(), 60);
    saving[jobId] = true;
    var put = /^data:image\/png/.test(data) ? TL.images.put(id, data) : Promise.reject(new Error('no image'));
    put.then(function () {
      delete saving[jobId];
      var j = TL.findJob(jobId);
      if (!j) { TL.images.release(id); return; }
      var old = signOf(j);
      j.sign = { id: id, name: name, at: new Date(now).toISOString(), amount: TL.num(j.amount) };
      TL.saveJobs();
      // Only now no longer referred to by this job; a copy of it may still use it.
      if (old && old.id !== id) TL.images.release(old.id);
      toast(t('sg_saved'));
      renderAll();
      TL.toolsRedraw();
    }, function (e) {
      delete saving[jobId];
      console.error('signature', e);
      alert(t('sg_failed'));
    });
  }

  function signAgain(jobId) {
    var j = TL.findJob(jobId), s = signOf(j);
    if (!s || !confirm(t('sg_replace'))) return;
    j.sign = null;
    TL.saveJobs();
    TL.images.release(s.id);
    renderAll();
    TL.toolsRedraw();
  }

  // ---- the signed-quote picture ----
  function loadImage(src) {
    return new Promise(function (res) {
      if (!src) { res(null); return; }
      var im = new Image();
      im.onload = function () { res(im); };
      im.onerror = function () { res(null); };
      im.src = src;
    });
  }
  function quotePicture(j) {
    var s = signOf(j);
    return TL.signatureImage(j).then(loadImage).then(function (img) {
      var c = document.createElement('canvas');
      c.width = 900; c.height = 760;
      var ctx = c.getContext('2d'), rtl = TL.isRTL(), x = rtl ? 850 : 50;
      ctx.fillStyle = '#fffdf6'; ctx.fillRect(0, 0, 900, 760);
      ctx.fillStyle = INK;
      ctx.direction = rtl ? 'rtl' : 'ltr';
      ctx.textAlign = rtl ? 'right' : 'left';
      ctx.font = 'bold 46px system-ui, sans-serif';
      ctx.fillText(t('sg_signed_quote'), x, 90);
      var lines = [t('sg_from') + ': ' + TL.str(S.name), t('sg_client') + ': ' + TL.str(j.client)];
      if (j.description) lines.push(TL.cut(j.description, 60));
      if (!hourly(j)) lines.push(t('sg_price') + ': ' + fmt(s.amount));
      lines.push(t('sg_date') + ': ' + when(s.at));
      ctx.font = '28px system-ui, sans-serif';
      var y = 150;
      lines.forEach(function (line, i) { y = 150 + i * 44; ctx.fillText(line, x, y); });
      if (img && img.naturalWidth) ctx.drawImage(img, 150, y + 10, 600, Math.round(600 * img.naturalHeight / img.naturalWidth));
      ctx.textAlign = 'center';
      ctx.font = '26px system-ui, sans-serif';
      ctx.fillText(TL.str(s.name), 450, 720);
      return c;
    });
  }
  function sendQuote(jobId) {
    var j = TL.findJob(jobId);
    if (!signOf(j)) return;
    quotePicture(j).then(function (c) { return TL.canvasBlob(c, 'image/png'); }).then(function (blob) {
      return TL.shareFile(blob, TL.fileName('signed-quote-', j.client, '.png'), t('sg_signed_quote'));
    }).catch(function (e) { console.error('signed quote', e); toast(t('sg_pic_fail')); });
  }

  // ---- the tab ----
  function render(pane, j) {
    pane.appendChild(summary(j));
    var s = signOf(j);
    if (!s) {
      pane.appendChild(el('p', { cls: 'small', text: t('sg_hint') }));
      var wrap = el('div', { cls: 'sgpadwrap' });
      pane.appendChild(wrap);
      var pad = makePad(wrap);
      wrap.appendChild(pad.canvas);
      var name = el('input', { type: 'text', id: 'sg-name', autocomplete: 'off' });
      name.value = TL.str(j.client);
      pane.appendChild(el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('sg_name') }), name]));
      pane.appendChild(el('div', { cls: 'row' }, [
        el('button', { type: 'button', cls: 'btn primary', id: 'sgSave', text: '✔ ' + t('sg_save'), onclick: function () { saveSignature(j.id, pad, name); } }),
        el('button', { type: 'button', cls: 'btn', id: 'sgClear', text: t('sg_clear'), onclick: function () { pad.clear(); } })]));
      return;
    }
    var img = el('img', { cls: 'sgimg', id: 'sgImg', alt: '' });
    var show = el('div', { cls: 'sgshow' }, [img]);
    var have = TL.images.cached(s.id);
    if (have) img.src = have;
    else {
      show.hidden = true;
      TL.images.get(s.id).then(function (src) { if (src) { img.src = src; show.hidden = false; } });
    }
    pane.appendChild(show);
    pane.appendChild(el('div', { cls: 'small', id: 'sgWho' }, ['✍ ', TL.user(s.name), ' · ', el('span', { 'data-noi18n': true, text: when(s.at) })]));
    if (!hourly(j) && TL.num(j.amount) !== TL.num(s.amount)) {
      pane.appendChild(el('div', { cls: 'sgwarn', id: 'sgWarn', text: '⚠ ' + t('sg_signed_for') + ' ' + fmt(s.amount) + ' — ' + t('sg_changed') }));
    }
    pane.appendChild(el('div', { cls: 'row' }, [
      el('button', { type: 'button', cls: 'btn primary', id: 'sgSend', text: '📤 ' + t('sg_send'), onclick: function () { sendQuote(j.id); } }),
      el('button', { type: 'button', cls: 'btn', id: 'sgAgain', text: '✍ ' + t('sg_again'), onclick: function () { signAgain(j.id); } })]));
  }
  TL.addToolTab({ id: 'sign', icon: '✍', key: 'sg_tab', order: 20, render: render });
})();
