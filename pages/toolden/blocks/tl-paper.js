// tl-paper: the Paper tab of the job tools — business details, logo, quote lines, and the printed quote or receipt page.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_PAPER);
  var DAY = 86400000, VAT = 0.18, LINE_MAX = 120;
  // Bigger files are refused before decoding: a phone camera picture is far below this.
  var LOGO_MAX_BYTES = 20 * 1024 * 1024;
  var LEGACY_LOGO = 'tl-logo';

  var rec = null, recKey = null, loading = null;
  var kind = 'quote';
  var draft = {};          // typed but unsaved details, kept across redraws of the pane
  var detailsOpen = false;
  var logos = {};          // logo id -> data address read this page life

  function int(v) { var n = parseFloat(v); return isFinite(n) ? Math.trunc(n) : 0; }
  function clean(v) {
    var o = v && typeof v === 'object' && !Array.isArray(v) ? v : {};
    var r = {
      no: Math.max(1, int(o.no) || 1),
      phone: TL.str(o.phone), bizId: TL.str(o.bizId), addr: TL.str(o.addr), foot: TL.str(o.foot),
      vat: o.vat === true, valid: Math.max(0, int(o.valid)), dep: Math.min(100, Math.max(0, int(o.dep))),
      logo: o.logo === true
    };
    if (r.logo) r.logoId = typeof o.logoId === 'string' && o.logoId ? o.logoId : LEGACY_LOGO;
    return r;
  }
  // The record is read once per profile; a renamed profile has moved it to its new key.
  function load() {
    var key = pkey('paper');
    if (rec && recKey === key) return Promise.resolve(rec);
    if (loading && loading.key === key) return loading.p;
    var p = safeGet(key).then(function (v) {
      if (pkey('paper') !== key) return load();
      rec = clean(v); recKey = key; loading = null;
      return rec;
    }, function () { loading = null; rec = clean(null); recKey = key; return rec; });
    loading = { key: key, p: p };
    return p;
  }
  function ready() { return rec && recKey === pkey('paper') ? rec : null; }
  function saveRec() { return safeSet(recKey, rec); }
  TL.hook('enterApp', function () { rec = null; recKey = null; loading = null; draft = {}; detailsOpen = false; });

  // The next number: the record's counter, and never one a job already holds.
  function nextNo() {
    var used = 0;
    S.jobs.forEach(function (j) {
      if (j && j.docNo && typeof j.docNo === 'object') ['quote', 'receipt'].forEach(function (k) { used = Math.max(used, int(j.docNo[k])); });
    });
    return Math.max(rec.no, used + 1);
  }
  function jobNo(j, k) { return j.docNo && typeof j.docNo === 'object' && int(j.docNo[k]) > 0 ? int(j.docNo[k]) : 0; }
  function items(j) {
    if (!Array.isArray(j.items)) return [];
    return j.items.filter(function (x) { return x && typeof x === 'object'; }).map(function (x) {
      return { d: TL.cut(x.d, LINE_MAX), q: TL.num(x.q) || 1, p: TL.num(x.p) };
    });
  }
  function linesTotal(list) { return Math.round(list.reduce(function (a, x) { return a + x.q * x.p; }, 0)); }
  function money(n) { return el('span', { cls: 'amt', 'data-noi18n': true, dir: 'ltr', text: fmt(n) }); }
  function val(id) { var e = document.getElementById(id); return e ? e.value : null; }

  // ---- details ----
  window.savePaperFields = function (quiet) {
    if (!ready()) return Promise.resolve(false);
    if (document.getElementById('pap-phone')) {
      var phone = TL.str(val('pap-phone')).trim();
      if (phone) rec.phone = phone;
      rec.bizId = TL.str(val('pap-bizid'));
      rec.addr = TL.str(val('pap-addr'));
      rec.foot = TL.str(val('pap-foot'));
      rec.vat = !!document.getElementById('pap-vat').checked;
      rec.valid = Math.max(0, int(val('pap-valid')));
      rec.dep = Math.min(100, Math.max(0, int(val('pap-dep'))));
      draft = {};
    }
    return saveRec().then(function (ok) {
      if (ok && !quiet) toast(t('paper_saved'));
      return ok;
    });
  };

  // ---- logo ----
  function readLogo() {
    if (!rec || !rec.logo) return Promise.resolve(null);
    var id = rec.logoId;
    if (logos[id]) return Promise.resolve(logos[id]);
    if (!window.HBF) return Promise.resolve(null);
    return HBF.get(id).then(function (v) {
      var ok = safeImgSrc(v) && /^data:image\//.test(v) ? v : null;
      if (ok) logos[id] = ok;
      return ok;
    }, function () { return null; });
  }
  // Records from before per-profile ids all point at the one old id; it goes only when no other profile still uses it.
  function dropLogo(id) {
    if (!id || !window.HBF) return Promise.resolve();
    delete logos[id];
    var check = id !== LEGACY_LOGO ? Promise.resolve(false) : TL.listKeys('u:').then(function (keys) {
      var others = keys.filter(function (k) { return /:paper$/.test(k) && k !== recKey; });
      return Promise.all(others.map(function (k) { return safeGet(k).then(clean, function () { return null; }); })).then(function (rs) {
        return rs.some(function (r) { return r && r.logo && r.logoId === LEGACY_LOGO; });
      });
    });
    return check.then(function (shared) { if (!shared) return HBF.del(id); }).catch(function (e) { console.error('logo delete', e); });
  }
  function logoFailed() { TL.guard('alert', function () { window.alert(t('paper_logo_failed')); }); }
  TL.paperLogoFile = function (file) {
    if (!ready()) return Promise.resolve(false);
    return savePaperFields(true).then(function () {
      if (!file || !/^image\//.test(TL.str(file.type)) || !(file.size <= LOGO_MAX_BYTES) || !window.HBF) throw new Error('not a logo');
      return HBF.shrink(file, 600, 0.85);
    }).then(function (data) {
      if (!safeImgSrc(data)) throw new Error('bad logo');
      // A new id each time, so the old picture stays until the record points at the new one.
      var id = 'tl-logo-' + TL.uid('l');
      return HBF.put(id, data).then(function () {
        var old = rec.logo ? rec.logoId : null;
        rec.logo = true; rec.logoId = id;
        return saveRec().then(function (ok) {
          if (!ok) {
            rec.logo = !!old; if (old) rec.logoId = old; else delete rec.logoId;
            return HBF.del(id).then(function () { throw new Error('record not saved'); });
          }
          logos[id] = data;
          if (old && old !== id) return dropLogo(old);
        });
      });
    }).then(function () { TL.toolsRedraw(); return true; }, function (e) {
      console.error('logo', e);
      logoFailed();
      TL.toolsRedraw();
      return false;
    });
  };
  TL.paperLogoRemove = function () {
    if (!ready() || !rec.logo) return Promise.resolve(false);
    return savePaperFields(true).then(function () {
      var old = rec.logoId;
      rec.logo = false; delete rec.logoId;
      return saveRec().then(function (ok) {
        if (!ok) { rec.logo = true; rec.logoId = old; return false; }
        return dropLogo(old).then(function () { return true; });
      });
    }).then(function (ok) { TL.toolsRedraw(); return ok; });
  };

  // ---- quote lines ----
  TL.paperAddLine = function (j, d, q, p) {
    d = TL.cut(TL.str(d).trim(), LINE_MAX);
    p = parseFloat(p);
    if (!d || !p || !isFinite(p)) { toast(t('paper_need_line')); return false; }
    q = parseFloat(q);
    if (!q || !isFinite(q)) q = 1;
    var list = items(j);
    list.push({ d: d, q: q, p: p });
    j.items = list;
    j.amount = linesTotal(list);
    TL.saveJobs();
    return true;
  };
  TL.paperDeleteLine = function (j, i) {
    var list = items(j);
    if (i < 0 || i >= list.length) return;
    list.splice(i, 1);
    j.items = list;
    // The last line gone leaves the price as it stood.
    if (list.length) j.amount = linesTotal(list);
    TL.saveJobs();
  };

  // ---- the pane ----
  function field(key, input) { return el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t(key) }), input]); }
  function input(id, type, value, attrs) {
    var a = { type: type, id: id, autocomplete: 'off' };
    Object.keys(attrs || {}).forEach(function (k) { a[k] = attrs[k]; });
    var e = el('input', a);
    var name = id.slice(4);
    if (type === 'checkbox') {
      e.checked = name in draft ? draft[name] : !!value;
      e.addEventListener('change', function () { draft[name] = e.checked; });
    } else {
      e.value = name in draft ? draft[name] : TL.str(value);
      e.addEventListener('input', function () { draft[name] = e.value; });
    }
    return e;
  }
  function render(pane, j) {
    var r = ready();
    if (!r) { load().then(function () { TL.toolsRedraw(); }); pane.appendChild(el('p', { cls: 'dim', text: '…' })); return; }
    pane.classList.add('paperpane');
    pane.appendChild(el('p', { id: 'papIntro', text: t('paper_intro') }));
    var kinds = el('div', { cls: 'row papkinds', role: 'group' });
    [['quote', '📝 ', 'paper_quote'], ['receipt', '🧾 ', 'paper_receipt']].forEach(function (k) {
      kinds.appendChild(el('button', { type: 'button', cls: 'chip' + (kind === k[0] ? ' on' : ''), 'data-kind': k[0], 'aria-pressed': kind === k[0] ? 'true' : 'false',
        text: k[1] + t(k[2]), onclick: function () { kind = k[0]; TL.toolsRedraw(); } }));
    });
    pane.appendChild(kinds);

    var det = el('details', { id: 'papDetails', cls: 'papbox', open: detailsOpen });
    det.addEventListener('toggle', function () { detailsOpen = det.open; });
    det.appendChild(el('summary', { text: '✏ ' + t('paper_details') }));
    det.appendChild(field('paper_phone', input('pap-phone', 'tel', r.phone)));
    det.appendChild(field('paper_bizid', input('pap-bizid', 'text', r.bizId)));
    det.appendChild(field('paper_addr', input('pap-addr', 'text', r.addr)));
    det.appendChild(field('paper_foot', input('pap-foot', 'text', r.foot)));
    det.appendChild(el('label', { cls: 'fld check' }, [input('pap-vat', 'checkbox', r.vat), ' ', t('paper_vat')]));
    det.appendChild(el('div', { cls: 'row papnums' }, [
      field('paper_valid', input('pap-valid', 'number', r.valid, { min: '0', step: '1' })),
      field('paper_dep', input('pap-dep', 'number', r.dep, { min: '0', max: '100', step: '1' }))]));
    var file = el('input', { type: 'file', id: 'pap-logofile', accept: 'image/*', hidden: true });
    file.addEventListener('change', function () { var f = file.files && file.files[0]; file.value = ''; if (f) TL.paperLogoFile(f); });
    var btns = el('div', { cls: 'row' }, [file,
      el('button', { type: 'button', cls: 'btn', id: 'papLogo', text: '🖼 ' + t('paper_logo') + (r.logo ? ' ✓' : ''), onclick: function () { file.click(); } }),
      r.logo ? el('button', { type: 'button', cls: 'btn', id: 'papLogoRm', text: '✕ ' + t('paper_logo_rm'), onclick: function () { TL.paperLogoRemove(); } }) : null,
      el('button', { type: 'button', cls: 'btn primary', id: 'papSave', text: '✔ ' + t('paper_save'), onclick: function () { savePaperFields(); } })]);
    det.appendChild(btns);
    pane.appendChild(det);

    var list = items(j);
    if (kind === 'quote') {
      var box = el('details', { id: 'papLines', cls: 'papbox', open: list.length > 0 });
      box.appendChild(el('summary', { text: '🧾 ' + t('paper_lines') + ' (' + list.length + ')' }));
      var ul = el('ul', { cls: 'paplist', id: 'papLineList' });
      list.forEach(function (x, i) {
        ul.appendChild(el('li', { cls: 'row' }, [
          el('span', { cls: 'papl' }, [TL.user(x.d), el('span', { 'data-noi18n': true, text: ' · ' + x.q + ' × ' + fmt(x.p) })]),
          money(x.q * x.p),
          el('button', { type: 'button', cls: 'btn mini papdel', 'aria-label': '✕', text: '✕', onclick: function () { TL.paperDeleteLine(j, i); TL.toolsRedraw(); } })]));
      });
      box.appendChild(ul);
      var d = el('input', { type: 'text', id: 'pap-ld', maxlength: String(LINE_MAX), placeholder: t('paper_what'), autocomplete: 'off' });
      var q = el('input', { type: 'number', id: 'pap-lq', step: 'any', placeholder: t('paper_qty') });
      var p = el('input', { type: 'number', id: 'pap-lp', step: 'any', placeholder: t('paper_price') });
      var add = function () { if (TL.paperAddLine(j, d.value, q.value, p.value)) TL.toolsRedraw(); };
      [d, q, p].forEach(function (e) { e.addEventListener('keydown', function (ev) { if (ev.key === 'Enter') { ev.preventDefault(); add(); } }); });
      box.appendChild(el('div', { cls: 'row papadd' }, [d, q, p, el('button', { type: 'button', cls: 'btn primary', id: 'papAdd', text: '+', onclick: add })]));
      box.appendChild(el('p', { cls: 'dim small', text: t('paper_lines_note') }));
      pane.appendChild(box);
    }
    var no = jobNo(j, kind) || nextNo();
    pane.appendChild(el('p', { id: 'papNum' }, [t('paper_number') + ': ' + no + ' · ' + t('paper_price') + ': ', money(j.amount)]));
    pane.appendChild(el('button', { type: 'button', cls: 'btn primary big', id: 'papOpen', text: '📄 ' + t('paper_open'), onclick: function () { docOpen(j.id, kind); } }));
    pane.appendChild(el('p', { cls: 'dim small', id: 'papNote', text: t('paper_not_official') }));
  }
  TL.addToolTab({ id: 'paper', icon: '📄', key: 'paper_tab', order: 50, render: render });
  TL.addToolButton(55, function (j) {
    return TL.toolButton('📄 ' + t('paper_tab'), function () { openTools(j.id, 'paper'); }, 'paperbtn');
  });

  // ---- the page ----
  function longDate(d) {
    return new Intl.DateTimeFormat(TL.locale(), { day: 'numeric', month: 'long', year: 'numeric' }).format(d);
  }
  function joined(parts) {
    var out = [];
    parts.forEach(function (p) { if (p) { if (out.length) out.push(' · '); out.push(TL.user(p)); } });
    return out;
  }
  function row(label, amount, cls) {
    return el('tr', { cls: cls || '' }, [el('td', {}, label), el('td', { cls: 'num' }, [money(amount)])]);
  }
  window.docOpen = function (id, which) {
    var j = TL.findJob(id || (TL.toolsJob() || {}).id);
    which = which === 'receipt' || which === 'quote' ? which : kind;
    if (!j) return Promise.resolve(false);
    return load().then(function () { return savePaperFields(true); }).then(function () {
      var no = jobNo(j, which);
      if (no) return no;
      // The counter is taken from storage when the number is given, so two windows never give the same one.
      return TL.take(recKey, function (v) {
        var r = v && typeof v === 'object' && !Array.isArray(v) ? v : {};
        no = Math.max(int(r.no), nextNo());
        r.no = no + 1;
        return r;
      }).then(function () {
        rec.no = no + 1;
        j.docNo = j.docNo && typeof j.docNo === 'object' ? j.docNo : {};
        j.docNo[which] = no;
        TL.saveJobs();
        return no;
      });
    }).then(function (no) {
      var signId = which === 'quote' && j.sign && typeof j.sign === 'object' && typeof j.sign.id === 'string' ? j.sign.id : null;
      return Promise.all([readLogo(), signId ? TL.images.get(signId) : null]).then(function (imgs) {
        buildPage(j, which, no, imgs[0], imgs[1]);
        return true;
      });
    });
  };
  window.docClose = function () {
    var s = document.getElementById('paperSheet');
    if (s) { TL.releasePrintSheet(s); s.remove(); TL.releaseDialog(s); }
  };
  document.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' && document.getElementById('paperSheet')) { e.preventDefault(); e.stopImmediatePropagation(); docClose(); }
  }, true);
  TL.hook('enterApp', function () { docClose(); });

  function buildPage(j, which, no, logo, sign) {
    var opener = document.activeElement;
    docClose();
    var quote = which === 'quote', amount = TL.num(j.amount), now = new Date();
    var sheet = el('div', { id: 'paperSheet', cls: 'paper-sheet', dir: TL.isRTL() ? 'rtl' : 'ltr', lang: S.lang, 'data-kind': which });
    sheet.appendChild(el('div', { cls: 'pap-bar no-print' }, [
      el('button', { type: 'button', cls: 'btn', id: 'papBack', text: (TL.isRTL() ? '→ ' : '← ') + t('paper_back'), onclick: docClose }),
      el('button', { type: 'button', cls: 'btn primary', id: 'papPrint', text: '🖨 ' + t('paper_print'), onclick: function () { TL.printSheet(sheet); } })]));
    var pg = el('div', { cls: 'pap-page' });

    var biz = el('div', { cls: 'pap-biz' });
    if (logo && safeImgSrc(logo)) biz.appendChild(el('img', { cls: 'pap-logo', src: logo, alt: '' }));
    biz.appendChild(el('div', { cls: 'pap-name' }, [TL.user(S.name)]));
    var line = joined([S.niche, rec.phone, rec.bizId]);
    if (line.length) biz.appendChild(el('div', { cls: 'pap-small' }, line));
    if (rec.addr) biz.appendChild(el('div', { cls: 'pap-small' }, [TL.user(rec.addr)]));
    var doc = el('div', { cls: 'pap-doc' }, [
      el('h1', { text: t(quote ? 'paper_quote' : 'paper_receipt') }),
      el('div', { cls: 'pap-no', text: t('paper_no') + ' ' + no }),
      el('div', { cls: 'pap-date', text: longDate(now) })]);
    pg.appendChild(el('header', { cls: 'pap-head' }, [biz, doc]));

    var to = [t('paper_for') + ': ', TL.user(j.client)];
    if (j.phone) { to.push(' · '); to.push(TL.user(j.phone)); }
    var forBox = el('div', { cls: 'pap-for' }, [el('div', {}, to)]);
    if (j.address) forBox.appendChild(el('div', { cls: 'pap-small' }, [TL.user(j.address)]));
    pg.appendChild(forBox);

    var body = el('tbody'), list = items(j);
    if (quote && list.length) {
      body.appendChild(el('tr', { cls: 'pap-title' }, [el('td', { colspan: '2' }, [el('b', {}, [TL.user(j.description)])])]));
      list.forEach(function (x) {
        var d = [TL.user(x.d)];
        if (x.q !== 1) d.push(el('span', { 'data-noi18n': true, text: ' · ' + x.q + ' × ' + fmt(x.p) }));
        body.appendChild(row(d, x.q * x.p));
      });
    } else {
      var when = j.startDate ? fmtDate(j.startDate) + (j.endDate && j.endDate !== j.startDate ? (TL.isRTL() ? ' ← ' : ' → ') + fmtDate(j.endDate) : '') : '';
      body.appendChild(row([j.description ? TL.user(j.description) : t('paper_work'), when ? el('div', { cls: 'pap-small pap-when', text: when }) : null], amount));
    }
    var foot = el('tfoot'), total = amount;
    if (quote && rec.vat) {
      total = Math.round(amount * (1 + VAT));
      foot.appendChild(row([t('paper_before_vat')], amount, 'pap-sub'));
      foot.appendChild(row([t('paper_vat_row')], Math.round(amount * VAT), 'pap-sub'));
    }
    foot.appendChild(row([t(quote ? 'paper_total' : 'paper_paid')], total, 'pap-total'));
    pg.appendChild(el('table', { cls: 'pap-table' }, [
      el('thead', {}, [el('tr', {}, [el('th', { text: t('paper_desc') }), el('th', { cls: 'num', text: t('paper_amount') })])]), body, foot]));

    if (quote && (rec.valid || rec.dep)) {
      var terms = el('div', { cls: 'pap-terms' });
      if (rec.valid) terms.appendChild(el('div', { text: '📅 ' + t('paper_valid_until') + ': ' + longDate(new Date(now.getTime() + rec.valid * DAY)) }));
      if (rec.dep) terms.appendChild(el('div', {}, ['💳 ' + t('paper_deposit') + ': ' + rec.dep + '% = ', money(Math.round(total * rec.dep / 100))]));
      pg.appendChild(terms);
    }
    if (quote) {
      var sg = el('div', { cls: 'pap-sign' });
      if (j.sign && typeof j.sign === 'object' && j.sign.id) {
        if (sign && safeImgSrc(sign)) sg.appendChild(el('img', { cls: 'pap-signimg', src: sign, alt: '' }));
        var at = j.sign.at ? new Date(j.sign.at) : null;
        sg.appendChild(el('div', {}, [t('paper_approved') + ': ', TL.user(j.sign.name),
          at && !isNaN(at) ? ' · ' + longDate(at) : '']));
      } else {
        sg.classList.add('blank');
        sg.appendChild(el('div', { cls: 'pap-line' }, [el('span', { text: t('paper_client_sign') })]));
        sg.appendChild(el('div', { cls: 'pap-line' }, [el('span', { text: t('paper_date') })]));
      }
      pg.appendChild(sg);
    }
    if (rec.foot) pg.appendChild(el('p', { cls: 'pap-foot' }, [TL.user(rec.foot)]));
    pg.appendChild(el('p', { cls: 'pap-nottax', text: t('paper_not_tax') }));
    sheet.appendChild(pg);
    document.body.appendChild(sheet);
    TL.holdPrintSheet(sheet);
    TL.translateNow(sheet);
    TL.holdDialog(sheet, opener);
  }
})();
