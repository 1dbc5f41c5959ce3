// tl-lightbox: a photo full size with its caption over a dark page.
(function () {
  var el = TL.el;
  window.openImageLightbox = function (src, caption) {
    var img = safeImgSrc(src);
    if (!img) return false;
    TL.openModal('lightbox', function (body) {
      body.classList.add('lightbox');
      var wrap = body.parentNode;
      wrap.classList.add('lightboxwrap');
      // A tap beside the picture closes, as a tap on the dark page does.
      body.addEventListener('click', function (e) { if (e.target === body) closeImageLightbox(); });
      body.appendChild(el('button', { type: 'button', cls: 'lbclose', id: 'lbClose', title: t('tools_close'), 'aria-label': t('tools_close'), text: '✕', onclick: function () { closeImageLightbox(); } }));
      body.appendChild(el('figure', {}, [el('img', { src: img, alt: TL.str(caption), id: 'lbImg' }),
        caption ? el('figcaption', { id: 'lbCaption' }, [TL.user(caption)]) : null]));
    });
    return true;
  };
  window.closeImageLightbox = function () { return TL.closeModal('lightbox'); };
})();
