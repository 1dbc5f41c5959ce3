// tb-bear: draws the pixel-art bear (header, pet view and the 256-pixel dock icon) from its grid
var TBBear = (function () {
  var D = typeof TB_BEAR === 'object' && TB_BEAR && Array.isArray(TB_BEAR.rows) ? TB_BEAR : { palette: {}, rows: [] };
  function paint(ctx, x0, y0, cell) {
    D.rows.forEach(function (row, y) {
      for (var x = 0; x < row.length; x++) {
        var c = D.palette[row[x]];
        if (!c) continue;
        ctx.fillStyle = c; ctx.fillRect(x0 + x * cell, y0 + y * cell, cell, cell);
      }
    });
  }
  function draw(canvas) {
    try { var ctx = canvas.getContext('2d'); ctx.clearRect(0, 0, canvas.width, canvas.height); paint(ctx, 0, 0, 1); } catch (e) { /* no canvas: no picture */ }
  }
  // Cream rounded square (inset 8, radius 56) with the bear in 6-pixel squares, centred.
  function icon() {
    var c = document.createElement('canvas'); c.width = c.height = 256;
    var ctx = c.getContext('2d');
    ctx.fillStyle = '#fbf3e4';
    ctx.beginPath();
    if (ctx.roundRect) ctx.roundRect(8, 8, 240, 240, 56); else ctx.rect(8, 8, 240, 240);
    ctx.fill();
    paint(ctx, (256 - 32 * 6) / 2, (256 - 36 * 6) / 2, 6);
    return c.toDataURL('image/png');
  }
  return { draw: draw, icon: icon };
})();
