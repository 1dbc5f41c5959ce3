// The step photos as scenes: drywall, flooring and concrete work, in centimetres
// (x to the right, y away from the camera, z up). Each returns a PhotoKit scene ready to render.
/* global PhotoKit */
var SCENES = (function () {
  var MAT = {
    concrete: { color: '#9b9891', tex: 'concrete', texScale: 0.45 },
    screed: { color: '#aaa59a', tex: 'grit', texScale: 0.35, texAlpha: 0.7 },
    wall: { color: '#e2ddd2', tex: 'paper', texScale: 0.9, texAlpha: 0.6 },
    board: { color: '#e3ddcf', tex: 'paper', texScale: 0.7 },
    boardEdge: { color: '#cfc7b7' },
    compound: { color: '#fbfbf8', tex: 'foam', texScale: 0.4, texAlpha: 0.35, specular: 0.15, shine: 12 },
    tape: { color: '#e9dcc0', tex: 'paper', texScale: 0.4 },
    stud: { color: '#b8bdc3', tex: 'metal', specular: 0.5, shine: 40 },
    steel: { color: '#d4d8dc', tex: 'metal', specular: 0.9, shine: 70 },
    blade: { color: '#eef0f2', tex: 'metal', specular: 1, shine: 20 },
    alu: { color: '#d5d8dc', tex: 'metal', specular: 0.7, shine: 50 },
    wood: { color: '#b8875a', tex: 'wood', texScale: 0.3 },
    oak: { color: '#c39867', tex: 'wood', texScale: 0.3, specular: 0.25, shine: 25 },
    oak2: { color: '#b3865a', tex: 'wood', texScale: 0.3, texSeed: 11, specular: 0.25, shine: 25 },
    oak3: { color: '#cca57a', tex: 'wood', texScale: 0.3, texSeed: 5, specular: 0.25, shine: 25 },
    pine: { color: '#d6b27e', tex: 'wood', texScale: 0.35, texSeed: 3 },
    yellow: { color: '#e2a712', specular: 0.5, shine: 40 },
    black: { color: '#2a2a2c', specular: 0.35, shine: 30 },
    red: { color: '#c0392b', specular: 0.4, shine: 30 },
    blue: { color: '#2f5f9a', specular: 0.4, shine: 30 },
    green: { color: '#3f7d4a', specular: 0.3 },
    orange: { color: '#e07b1a', specular: 0.3 },
    white: { color: '#f2f2ee', specular: 0.3 },
    plastic: { color: '#dfe9ef', alpha: 0.55, specular: 0.9, shine: 60 },
    foam: { color: '#8fb8da', tex: 'foam', texScale: 0.5 },
    glass: { color: '#3b4a3f', specular: 1, shine: 90 },
    display: { color: '#9fd3a0', specular: 0.8 },
    cavity: { color: '#4a443d' },
    sand: { color: '#d9c08a', tex: 'grit', texScale: 0.3, texAlpha: 0.6 },
    gravel: { color: '#9c9078', tex: 'grit', texScale: 0.9 },
    wet: { color: '#8d9196', tex: 'grit', texScale: 0.4, specular: 0.5, shine: 20 },
    bag: { color: '#d8ccb0', tex: 'paper', texScale: 0.6 },
    rubber: { color: '#333336', specular: 0.2 }
  };
  // floor and the wall behind it, with the soft dark line where they meet
  function room(K, o) {
    var s = new K.Scene(o);
    var wy = o.wallY === undefined ? 200 : o.wallY, fl = o.floor || MAT.concrete;
    s.quad([[-400, -300, 0], [400, -300, 0], [400, wy, 0], [-400, wy, 0]], fl, { env: true });
    if (o.wall !== false) {
      s.quad([[-400, wy, 0], [400, wy, 0], [400, wy, 320], [-400, wy, 320]], o.wallMat || MAT.wall, { env: true });
      s.crease([-400, wy - 1, 0], [400, wy - 1, 0], 6, 0.35);
    }
    return s;
  }
  // boards screwed to the wall, faces at y = 92; `from` and `to` bound the covered part
  function boardWall(s, o) {
    o = o || {};
    var lift = o.lift || 1, from = o.from === undefined ? -180 : o.from, to = o.to === undefined ? 180 : o.to;
    for (var x = from; x < to; x += 120) {
      s.box(x, 92.25, lift, 120, 1.25, 260, MAT.board, { mats: { top: MAT.boardEdge, left: MAT.boardEdge, right: MAT.boardEdge, bottom: MAT.boardEdge }, shadow: false });
      if (x > from) s.line([x, 92.1, lift], [x, 92.1, lift + 260], 'rgba(140,130,115,.55)', 0.25);
    }
  }
  function screws(s, x, z0, z1, step) {
    for (var z = z0; z <= z1; z += step) { s.dot([x, 92.1, z], 0.6, 'rgba(70,70,72,.85)'); s.dot([x + 0.15, 92.05, z + 0.15], 0.25, 'rgba(200,200,200,.7)'); }
  }
  // a filling knife with its edge on the wall at (x, z), leaning back towards the camera
  function knife(s, x, z, width) {
    var lean = 35, t = lean * Math.PI / 180, h = 10;
    s.box(x - width / 2, 91.8, z, width, 0.3, h, MAT.blade, { tilt: lean, shadow: false, layer: 2 });
    var yt = 91.95 - h * Math.sin(t), zt = z + h * Math.cos(t);
    s.box(x - 3, yt - 1.2, zt - 1, 6, 2.4, 3, MAT.black, { tilt: lean, shadow: false, layer: 3 });
    s.box(x - 1.8, yt - 2.2 - 2, zt + 1.2, 3.6, 2.6, 12, MAT.blue, { tilt: lean, shadow: false, layer: 3 });
  }
  // a cordless drill whose bit points at the wall (+y), bit tip at (x, y, z)
  function drill(s, x, y, z) {
    s.cyl(x, y - 6, z, 0.45, 6, MAT.steel, { axis: 'y', sides: 8, shadow: false, layer: 2 });
    s.cyl(x, y - 11, z, 2.6, 5, MAT.black, { axis: 'y', sides: 14, shadow: false, layer: 2 });
    s.box(x - 4, y - 29, z - 4.5, 8, 18, 9, MAT.yellow, { shadow: false, layer: 2 });
    s.box(x - 2.8, y - 26, z - 19, 5.6, 7, 15, MAT.black, { tilt: -14, shadow: false, layer: 2 });
    s.box(x - 4.5, y - 29, z - 25, 9, 12, 6, MAT.black, { shadow: false, layer: 2 });
  }
  // rows of floor boards along x, from y0 away from the camera
  function boards(s, y0, rows, o) {
    o = o || {};
    var mats = [MAT.oak, MAT.oak2, MAT.oak3], w = o.width || 19, z = o.z || 0.6, h = o.h || 0.9;
    for (var r = 0; r < rows; r++) {
      var off = (r * 47) % 120 - 120;
      for (var x = off - 240; x < 300; x += 120) s.box(x, y0 + r * (w + 0.15), z, 119.7, w, h, mats[(r + Math.round(x / 120) + 9) % 3], { shadow: false });
    }
  }
  function chalkReel(s, x, y) {
    s.box(x, y, 0, 11, 7, 9, MAT.blue);
    s.cyl(x + 11, y + 3.5, 4.5, 2.5, 5, MAT.yellow, { axis: 'x' });
  }

  var S = {};
  // ---- drywall
  S.dwMark = function (K) {
    var s = room(K, { eye: [-60, -70, 75], target: [0, 60, 10], seed: 3, fov: 48 });
    s.line([0, -60, 0.05], [0, 200, 0.05], 'rgba(60,100,190,.9)', 0.5);
    s.line([0.7, 30, 0.06], [0.7, 200, 0.06], 'rgba(255,50,30,.8)', 0.3);
    s.line([0.7, 199.6, 0], [0.7, 199.6, 300], 'rgba(255,50,30,.85)', 0.35);
    s.line([-5, 199.5, 120], [5, 199.5, 120], 'rgba(50,50,50,.9)', 0.35);
    s.box(-7, 12, 0, 14, 14, 16, MAT.green, { mats: { back: MAT.glass } });
    s.box(-5, 10, 16, 10, 18, 3, MAT.black);
    s.box(-2.5, 26, 6, 5, 0.4, 6, MAT.glass, { layer: 1 });
    chalkReel(s, -24, -30);
    s.line([-13, -26.5, 4], [0, -20, 0.1], 'rgba(240,240,240,.9)', 0.15);
    s.box(30, -20, 0, 2, 16, 1.2, MAT.yellow, { rot: 30 });
    return s;
  };
  S.dwCut = function (K) {
    var s = room(K, { eye: [-70, -40, 150], target: [10, 80, 68], seed: 5, wallY: 260, fov: 46 });
    [40, 150].forEach(function (y) {
      s.box(-70, y, 62, 140, 8, 8, MAT.pine);
      [[-64, -3], [60, -3], [-64, 7], [60, 7]].forEach(function (l) { s.box(70 - 70 + l[0] - 2, y + l[1] - 2, 0, 4, 4, 62, MAT.pine); });
    });
    s.box(-60, 10, 70, 120, 180, 1.25, MAT.board, { mats: { front: MAT.boardEdge, left: MAT.boardEdge, right: MAT.boardEdge, back: MAT.boardEdge }, layer: 1 });
    s.box(10, 14, 71.25, 4.5, 160, 0.5, MAT.alu, { layer: 2 });
    s.box(0, 6, 71.25, 24, 8, 2.2, MAT.alu, { layer: 2 });
    s.line([10, 18, 71.3], [10, 92, 71.3], 'rgba(80,75,70,.85)', 0.2);
    s.box(3.6, 92, 71.3, 5, 16, 2.8, MAT.yellow, { rot: 3, layer: 3 });
    s.box(7.4, 89, 71.3, 1.4, 4, 1.2, MAT.steel, { rot: 3, layer: 3 });
    return s;
  };
  S.dwLift = function (K) {
    var s = room(K, { eye: [40, -20, 45], target: [-10, 92, 10], seed: 7, fov: 50 });
    s.box(-240, 93.5, 0, 480, 7, 4, MAT.stud);
    for (var x = 60; x <= 180; x += 60) s.box(x - 2.5, 93.5, 4, 5, 7, 296, MAT.stud, { shadow: false });
    boardWall(s, { from: -180, to: 60, lift: 1.5 });
    // the foot lifter rocks the board up against the ceiling track
    s.box(-8, 66, 0, 12, 28, 2.4, MAT.red, { tilt: 6, layer: 1 });
    s.box(-6, 90, 1.4, 8, 2.4, 1.2, MAT.black, { layer: 2 });
    s.box(-4, 70, 3.6, 4, 4, 0.8, MAT.black, { layer: 2 });
    s.crease([-180, 91, 0.2], [60, 91, 0.2], 2, 0.3);
    return s;
  };
  S.dwScrew = function (K) {
    var s = room(K, { eye: [40, 5, 115], target: [-60, 92, 92], seed: 9, fov: 50 });
    boardWall(s);
    [-120, -60, 0].forEach(function (x) { screws(s, x, 20, 250, 25); });
    drill(s, -60, 91.9, 95);
    return s;
  };
  S.dwOpen = function (K) {
    var s = room(K, { eye: [25, 20, 110], target: [0, 92, 92], seed: 11, fov: 50 });
    boardWall(s);
    s.quad([[-4, 92.0, 86], [4, 92.0, 86], [4, 92.0, 98], [-4, 92.0, 98]], MAT.cavity, { cells: 1, layer: 1 });
    s.quad([[-3.2, 91.95, 87], [3.2, 91.95, 87], [3.2, 91.95, 97], [-3.2, 91.95, 97]], MAT.blue, { cells: 1, layer: 1 });
    s.dot([0, 91.9, 89], 0.6, 'rgba(20,20,20,.8)'); s.dot([0, 91.9, 95], 0.6, 'rgba(20,20,20,.8)');
    [[-4.6, 85.4, 4.6, 85.4], [4.6, 85.4, 4.6, 98.6], [4.6, 98.6, -4.6, 98.6], [-4.6, 98.6, -4.6, 85.4]].forEach(function (l) { s.line([l[0], 92.0, l[1]], [l[2], 92.0, l[3]], 'rgba(70,70,70,.75)', 0.12); });
    s.box(7, 80, 94, 3.4, 12, 3.4, MAT.orange, { tilt: -25, layer: 2 });
    s.box(8, 88, 96, 1.4, 5, 0.3, MAT.steel, { tilt: -25, layer: 2 });
    screws(s, -60, 20, 250, 25); screws(s, 60, 20, 250, 25);
    return s;
  };
  S.dwCheck = function (K) {
    var s = room(K, { eye: [60, -40, 135], target: [0, 92, 118], seed: 13, fov: 50 });
    boardWall(s);
    [-120, -60, 0, 60, 120].forEach(function (x) { screws(s, x, 20, 250, 25); });
    s.box(-100, 89.2, 116, 200, 3, 6.5, MAT.yellow, { mats: { front: MAT.alu }, layer: 1 });
    s.box(-5, 89.0, 117.6, 10, 0.3, 3.2, MAT.display, { layer: 2 });
    s.dot([0.4, 88.8, 119.2], 0.6, 'rgba(255,255,255,.95)');
    s.line([-2.2, 88.8, 117.7], [-2.2, 88.8, 120.7], 'rgba(30,70,30,.8)', 0.12); s.line([2.2, 88.8, 117.7], [2.2, 88.8, 120.7], 'rgba(30,70,30,.8)', 0.12);
    return s;
  };
  S.dwMix = function (K) {
    var s = room(K, { eye: [-45, -45, 85], target: [0, 60, 30], seed: 15, fov: 48 });
    s.cyl(0, 60, 0, 15, 32, MAT.white, { r2: 17, open: true, sides: 28 });
    s.quad((function () { var p = []; for (var i = 0; i < 28; i++) { var a = i / 28 * Math.PI * 2; p.push([Math.cos(a) * 16.4, 60 + Math.sin(a) * 16.4, 28]); } return p; })(), MAT.compound, { cells: 1, layer: 1 });
    s.cyl(0, 60, 28, 0.7, 38, MAT.steel, { sides: 8, shadow: false, layer: 2 });
    s.box(-5, 52, 66, 10, 20, 11, MAT.yellow, { layer: 2 });
    s.box(-3, 46, 50, 6, 7, 17, MAT.black, { tilt: 12, layer: 2 });
    s.box(-3.5, 45, 44, 7, 10, 6, MAT.black, { layer: 2 });
    [[26, 40], [-24, 74], [20, 88], [-18, 32], [30, 64]].forEach(function (p) { s.dot([p[0], p[1], 0.1], 1.2, 'rgba(245,243,236,.95)'); });
    s.box(28, 70, 0, 25, 36, 12, MAT.bag, { rot: -15 });
    return s;
  };
  // the joint between two boards at x = 60, with a band of compound `wide` either side
  function joint(s, wide) {
    boardWall(s);
    screws(s, 0, 20, 250, 25); screws(s, 120, 20, 250, 25);
    if (wide) {
      s.quad([[60 - wide, 92.05, 1], [60 + wide, 92.05, 1], [60 + wide, 92.05, 261], [60 - wide, 92.05, 261]], { color: '#f5f3ee', alpha: 0.5 }, { cells: 4, layer: 1 });
      s.quad([[60 - wide * 0.6, 92.0, 1], [60 + wide * 0.6, 92.0, 1], [60 + wide * 0.6, 92.0, 261], [60 - wide * 0.6, 92.0, 261]], MAT.compound, { cells: 4, layer: 1 });
    }
  }
  S.dwTape = function (K) {
    var s = room(K, { eye: [95, 30, 150], target: [60, 92, 118], seed: 17, fov: 50 });
    joint(s, 7);
    s.quad([[57.5, 91.9, 0], [62.5, 91.9, 0], [62.5, 91.9, 116], [57.5, 91.9, 116]], MAT.tape, { cells: 3, layer: 2 });
    s.line([57.5, 91.85, 116], [62.5, 91.85, 116], 'rgba(150,140,120,.6)', 0.15);
    knife(s, 60, 112, 15);
    return s;
  };
  S.dwCoat1 = function (K) {
    var s = room(K, { eye: [100, 25, 150], target: [60, 92, 118], seed: 19, fov: 50 });
    joint(s, 11);
    knife(s, 60, 122, 16);
    return s;
  };
  S.dwCoat2 = function (K) {
    var s = room(K, { eye: [105, 10, 150], target: [60, 92, 116], seed: 21, fov: 52 });
    joint(s, 19);
    knife(s, 60, 112, 30);
    return s;
  };
  S.dwSand = function (K) {
    var s = room(K, { eye: [110, -30, 120], target: [55, 92, 95], seed: 23, fov: 52 });
    joint(s, 15);
    s.box(48, 88.8, 126, 24, 3, 9, MAT.blue, { mats: { back: MAT.screed }, layer: 2 });
    s.box(58.5, 86, 60, 3, 3, 68, MAT.alu, { tilt: 22, layer: 2 });
    var r = K.rng(5);
    for (var i = 0; i < 70; i++) s.dot([44 + r() * 36, 82 + r() * 9, 70 + r() * 60], 0.2 + r() * 0.3, 'rgba(250,250,246,.8)');
    for (var j = 0; j < 120; j++) s.dot([20 + r() * 90, 72 + r() * 19, 0.1], 0.4 + r() * 0.6, 'rgba(246,244,238,.9)');
    return s;
  };
  // ---- flooring
  S.flCheck = function (K) {
    var s = room(K, { eye: [-30, -20, 55], target: [0, 60, 0], seed: 25, floor: MAT.screed, fov: 48 });
    s.box(-10, 30, 0, 8, 16, 3, MAT.yellow, { rot: -18 });
    s.box(-8.6, 33.5, 3, 4.8, 6, 0.2, MAT.display, { rot: -18, layer: 1 });
    s.box(-6.5, 46, 0, 0.6, 5, 0.6, MAT.steel, { rot: -18 }); s.box(-3.6, 45, 0, 0.6, 5, 0.6, MAT.steel, { rot: -18 });
    s.box(-100, 75, 0.3, 220, 4, 2, MAT.alu, { rot: 3 });
    s.box(-101, 74, 0, 4, 6, 0.3, MAT.rubber, { rot: 3 });
    s.box(114, 80, 0, 4, 6, 0.3, MAT.rubber, { rot: 3 });
    return s;
  };
  S.flUnder = function (K) {
    var s = room(K, { eye: [-90, -70, 95], target: [10, 90, 5], seed: 27 });
    s.quad([[-300, -100, 0.2], [300, -100, 0.2], [300, 199.5, 0.2], [-300, 199.5, 0.2]], MAT.plastic, { cells: 6 });
    s.quad([[-300, 199.4, 0.2], [300, 199.4, 0.2], [300, 199.4, 12], [-300, 199.4, 12]], MAT.plastic, { cells: 3 });
    s.quad([[-300, 40, 0.5], [300, 40, 0.5], [300, 199, 0.5], [-300, 199, 0.5]], MAT.foam, { cells: 6, layer: 1 });
    s.cyl(-120, 31, 8.5, 8.5, 180, MAT.foam, { axis: 'x', sides: 22, layer: 2 });
    s.line([-300, 41, 0.7], [300, 41, 0.7], 'rgba(205,210,215,.9)', 2.4);
    s.box(70, 10, 0, 10, 10, 5, MAT.alu, { mats: { top: MAT.black } });
    return s;
  };
  S.flSpacer = function (K) {
    var s = room(K, { eye: [-30, 115, 40], target: [0, 195, 2], seed: 29, floor: MAT.foam });
    boards(s, 160, 2, { width: 19 });
    [-40, 10, 60].forEach(function (x) { s.box(x, 198.3, 0, 4, 1.7, 6, MAT.red, { layer: 1 }); });
    return s;
  };
  S.flClick = function (K) {
    var s = room(K, { eye: [-70, 0, 80], target: [-10, 110, 0], seed: 31, floor: MAT.foam });
    boards(s, 100, 5);
    s.box(-90, 80.2, 4.0, 119.7, 19, 0.9, MAT.oak2, { tilt: 20, layer: 1 });
    return s;
  };
  S.flTap = function (K) {
    var s = room(K, { eye: [130, 40, 45], target: [100, 100, 0], seed: 33, floor: MAT.foam });
    boards(s, 100, 4);
    s.box(-20, 80, 0.6, 119.7, 19, 0.9, MAT.oak3, { shadow: false });
    s.box(99.9, 83, 0.6, 14, 10, 2.6, MAT.white, { layer: 1 });
    s.cyl(114, 88, 3.6, 3.2, 11, MAT.rubber, { axis: 'x', sides: 16, layer: 1 });
    s.box(124, 86.6, 2.2, 26, 2.8, 2.6, MAT.wood, { layer: 1 });
    return s;
  };
  S.flTrim = function (K) {
    var s = room(K, { eye: [-40, 130, 42], target: [0, 199, 8], seed: 35, floor: MAT.foam });
    boards(s, 150, 3);
    s.box(-300, 197.6, 0, 600, 1.6, 8, MAT.white, { layer: 1 });
    [-60, 0, 60].forEach(function (x) { s.dot([x, 197.5, 5], 0.3, 'rgba(120,120,120,.8)'); });
    return s;
  };
  S.flLine = function (K) {
    var s = room(K, { eye: [-60, 40, 75], target: [10, 140, 0], seed: 37, floor: MAT.screed });
    s.line([-300, 150, 0.05], [300, 150, 0.05], 'rgba(50,100,210,.9)', 0.5);
    s.box(-300, 150.4, 0, 600, 6, 2.2, MAT.pine);
    [-150, -90, -30, 30, 90].forEach(function (x) { s.dot([x, 153.4, 2.3], 0.4, 'rgba(90,90,90,.9)'); });
    chalkReel(s, 30, 128);
    s.line([41, 131.5, 4], [60, 150, 0.1], 'rgba(50,100,210,.9)', 0.15);
    return s;
  };
  S.flLay = function (K) {
    var s = room(K, { eye: [-50, -25, 75], target: [20, 90, 0], seed: 39, floor: MAT.screed });
    for (var y = 40; y < 118; y += 1.2) s.box(-200, y, 0, 400, 0.55, 0.45, { color: '#8a6e50', specular: 0.6, shine: 20 }, { shadow: false });
    boards(s, 118, 4, { z: 0.45 });
    s.box(20, 60, 0.5, 28, 12, 0.3, MAT.steel, { rot: 15, layer: 1 });
    s.box(28, 63, 0.8, 12, 5, 5, MAT.wood, { rot: 15, layer: 2 });
    return s;
  };
  S.flRoll = function (K) {
    var s = room(K, { eye: [-70, -40, 85], target: [10, 90, 5], seed: 41, floor: MAT.screed });
    boards(s, 0, 10, { z: 0.45 });
    s.cyl(-25, 70, 10.5, 10, 50, MAT.steel, { axis: 'x', sides: 22, layer: 1 });
    s.box(-27, 70, 10, 4, 4, 4, MAT.black, { layer: 1 }); s.box(25, 70, 10, 4, 4, 4, MAT.black, { layer: 1 });
    s.box(-2, 60, 12, 4, 4, 80, MAT.black, { tilt: 40, layer: 2 });
    return s;
  };
  // ---- concrete
  S.mixphoto = function (K) {
    var s = room(K, { eye: [-60, -100, 130], target: [5, 70, 35], seed: 43, lamp: [-40, 40, 420], wall: false, floor: MAT.concrete, background: '#b9c6cf' });
    var top = [[-40, 30, 62], [40, 30, 62], [48, 110, 62], [-48, 110, 62]], bot = [[-24, 44, 32], [24, 44, 32], [28, 96, 32], [-28, 96, 32]];
    var tub = { color: '#3f7d4a', specular: 0.5, shine: 40 };
    s.box(-3, 20, 30, 6, 24, 4, MAT.steel);
    s.cyl(-4, 24, 18, 18, 8, MAT.rubber, { axis: 'x', sides: 20 });
    s.box(-38, 100, 0, 4, 4, 32, MAT.steel); s.box(34, 100, 0, 4, 4, 32, MAT.steel);
    s.begin({ layer: 1 });
    s.quad([bot[0], bot[1], top[1], top[0]], tub, { two: true });
    s.quad([bot[1], bot[2], top[2], top[1]], tub, { two: true });
    s.quad([bot[2], bot[3], top[3], top[2]], tub, { two: true });
    s.quad([bot[3], bot[0], top[0], top[3]], tub, { two: true });
    s.quad([[-42, 34, 58], [42, 34, 58], [46, 106, 58], [-46, 106, 58]], MAT.wet, { cells: 5 });
    s.end();
    s.casters.push({ pts: top.concat(bot), z0: 0 });
    s.box(-30, 110, 42, 4, 70, 4, MAT.steel, { tilt: -12 }); s.box(26, 110, 42, 4, 70, 4, MAT.steel, { tilt: -12 });
    s.box(6, 56, 60, 16, 22, 0.8, MAT.steel, { tilt: 25, rot: 20, layer: 2 });
    s.box(12, 40, 68, 3, 60, 3, MAT.wood, { tilt: 25, rot: 20, layer: 2 });
    s.heap(105, 95, 0, 40, 32, MAT.sand);
    s.heap(-112, 110, 0, 40, 28, MAT.gravel);
    s.box(62, 0, 0, 40, 26, 12, MAT.bag, { rot: 18 });
    return s;
  };
  var out = {};
  Object.keys(S).forEach(function (k) { out[k] = S[k]; });
  return out;
})();
