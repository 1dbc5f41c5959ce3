// tl-snake: a snake game for a break — LCD board, keys, arrow buttons and swipes, and the best score.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_SNAKE);
  var N = 14, CELL = 12, BG = '#9CB23C', INK = '#1F2B0E', SWIPE = 18, BLINK = 300;
  var DIRS = { up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0] };
  var KEYS = { ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right', w: 'up', s: 'down', a: 'left', d: 'right', W: 'up', S: 'down', A: 'left', D: 'right' };
  // After every fifth food the game speeds up, down to 70 ms a step.
  TL.snakeDelay = function (score) { return Math.max(70, 150 - score * 4); };

  var g = null, best = 0, stepTimer = null, blinkTimer = null, ui = null;
  function fresh() { return { snake: [[4, 7], [3, 7], [2, 7]], dir: [1, 0], next: [1, 0], food: null, score: 0, delay: 150, state: 'ready', lit: true }; }
  function on(cells, x, y) { return cells.some(function (c) { return c[0] === x && c[1] === y; }); }
  function placeFood() {
    var free = [];
    for (var y = 0; y < N; y++) for (var x = 0; x < N; x++) if (!on(g.snake, x, y)) free.push([x, y]);
    g.food = free.length ? free[Math.floor(Math.random() * free.length)] : null;
  }
  TL.snakeState = function () {
    return g ? { state: g.state, score: g.score, delay: g.delay, head: g.snake[0].slice(), food: g.food && g.food.slice(), length: g.snake.length, best: best } : null;
  };
  function stopTimers() { clearTimeout(stepTimer); clearInterval(blinkTimer); stepTimer = blinkTimer = null; }
  function start() {
    if (g.state === 'run') return;
    if (g.state === 'over') { g = fresh(); placeFood(); }
    g.state = 'run';
    stopTimers();
    blinkTimer = setInterval(function () { g.lit = !g.lit; draw(); }, BLINK);
    stepTimer = setTimeout(step, g.delay);
    draw();
  }
  function step() {
    var h = g.snake[0], d = g.dir = g.next, x = h[0] + d[0], y = h[1] + d[1];
    var eats = g.food && g.food[0] === x && g.food[1] === y;
    var body = eats ? g.snake : g.snake.slice(0, -1);
    if (x < 0 || y < 0 || x >= N || y >= N || on(body, x, y)) { over(); return; }
    g.snake.unshift([x, y]);
    if (eats) {
      g.score++;
      if (g.score % 5 === 0) g.delay = TL.snakeDelay(g.score);
      placeFood();
    } else g.snake.pop();
    draw();
    stepTimer = setTimeout(step, g.delay);
  }
  function over() {
    stopTimers();
    g.state = 'over'; g.lit = true;
    if (g.score > best) { best = g.score; safeSet('snakebest', best); }
    draw();
  }
  // A turn straight back is ignored; a direction while the game waits starts it.
  function turn(name) {
    var d = DIRS[name];
    if (!g || !d) return;
    if (g.state !== 'run') { start(); if (g.state === 'run' && !(d[0] === -g.dir[0] && d[1] === -g.dir[1])) g.next = d; return; }
    if (d[0] === -g.dir[0] && d[1] === -g.dir[1]) return;
    g.next = d;
  }
  function tap() { if (g && g.state !== 'run') start(); }

  function draw() {
    if (!ui || !g) return;
    var c = ui.canvas.getContext('2d');
    c.fillStyle = BG; c.fillRect(0, 0, N * CELL, N * CELL);
    c.fillStyle = INK;
    g.snake.forEach(function (p) { c.fillRect(p[0] * CELL + 1, p[1] * CELL + 1, CELL - 2, CELL - 2); });
    if (g.food && (g.lit || g.state !== 'run')) { c.fillRect(g.food[0] * CELL + 3, g.food[1] * CELL + 3, CELL - 6, CELL - 6); }
    ui.score.textContent = t('sn_score') + ' ' + g.score + (best ? '  ·  🏆' + best : '');
    ui.over.hidden = g.state === 'run';
    ui.big.textContent = g.state === 'over' ? '💀 ' + g.score : t('sn_tap');
    ui.small.textContent = g.state === 'over' ? t('sn_retry') : '';
  }
  function onKey(e) {
    if (!TL.isOpen('snake')) return;
    var name = KEYS[e.key];
    if (name) { e.preventDefault(); turn(name); }
    else if ((e.key === ' ' || e.key === 'Enter') && document.activeElement === ui.canvas) { e.preventDefault(); tap(); }
  }
  window.openSnake = function () {
    TL.closeModal('settings', true);
    return safeGet('snakebest').then(function (v) {
      best = typeof v === 'number' && isFinite(v) && v > 0 ? Math.floor(v) : 0;
      g = fresh(); placeFood();
      TL.openModal('snake', build, function () { stopTimers(); document.removeEventListener('keydown', onKey, true); ui = null; g = null; });
      document.addEventListener('keydown', onKey, true);
      draw();
    });
  };
  window.closeSnake = function () { TL.closeModal('snake'); };
  function build(body) {
    body.classList.add('snakedlg');
    var canvas = el('canvas', { id: 'snakeBoard', width: String(N * CELL), height: String(N * CELL), tabindex: '0', 'aria-label': t('sn_title') });
    var big = el('b', { cls: 'snbig', 'data-noi18n': true }), small = el('small', { cls: 'snsmall' });
    var overlay = el('div', { cls: 'snover', id: 'snakeOver' }, [big, small]);
    // Touches and taps are read on the whole board, the overlay included.
    var board = el('div', { cls: 'snboard', dir: 'ltr' }, [canvas, overlay]);
    var start0 = null;
    board.addEventListener('touchstart', function (e) { var p = e.changedTouches[0]; start0 = [p.clientX, p.clientY]; }, { passive: true });
    board.addEventListener('touchend', function (e) {
      if (!start0) return;
      var p = e.changedTouches[0], dx = p.clientX - start0[0], dy = p.clientY - start0[1];
      start0 = null;
      e.preventDefault();
      if (Math.abs(dx) < SWIPE && Math.abs(dy) < SWIPE) tap();
      else turn(Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : (dy > 0 ? 'down' : 'up'));
    });
    board.addEventListener('click', tap);
    var pad = el('div', { cls: 'snpad', dir: 'ltr' });
    [['up', '▲'], ['left', '◀'], ['down', '▼'], ['right', '▶']].forEach(function (b) {
      pad.appendChild(el('button', { type: 'button', cls: 'btn snarrow', 'data-dir': b[0], 'aria-label': t('sn_' + b[0]), 'data-noi18n': true, text: b[1], onclick: function () { turn(b[0]); } }));
    });
    ui = { canvas: canvas, over: overlay, big: big, small: small, score: el('div', { cls: 'snscore', id: 'snakeScore', 'data-noi18n': true, dir: 'ltr' }) };
    body.appendChild(el('h2', { text: '🎮 ' + t('sn_title') }));
    body.appendChild(ui.score);
    body.appendChild(board);
    body.appendChild(pad);
    body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', id: 'snakeClose', text: t('tools_close'), onclick: closeSnake })]));
    TL.translateNow(body);
  }
  TL.hook('settingsRows', function (panel) {
    panel.appendChild(TL.settingsButton('🎮', 'sn_title', null, function () { openSnake(); }, 'pro-only', 'setSnake'));
  });
})();
