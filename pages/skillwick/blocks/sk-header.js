// sk-header: wires the header buttons to the shared layers that are present
(function () {
  try {
    var aa = document.getElementById('aaBtn');
    if (aa && typeof HBA === 'object' && HBA && typeof HBA.open === 'function') aa.hidden = false;
    ACTS.easy = function () { if (typeof HBA === 'object' && HBA && HBA.open) HBA.open(); };
    ACTS.bridge = function () { if (typeof HB === 'object' && HB && HB.open) HB.open(); };
  } catch (e) {}
})();
