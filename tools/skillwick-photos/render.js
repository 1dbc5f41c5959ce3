// A small scene renderer for the learning page's step photos: boxes, prisms and flat shapes in
// perspective, lit by one warm lamp and the sky, with soft shadows, surface textures, grain and a
// vignette. Runs inside a browser page (canvas 2D); everything random comes from a seeded source,
// so the same scene always gives the same picture.
/* global document */
var PhotoKit = (function () {
  var W = 720, H = 450;
  function rng(seed) {
    var s = seed >>> 0 || 1;
    return function () { s = (s * 1664525 + 1013904223) >>> 0; return s / 4294967296; };
  }
  function v(x, y, z) { return [x, y, z]; }
  function sub(a, b) { return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]; }
  function add(a, b) { return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]; }
  function mul(a, k) { return [a[0] * k, a[1] * k, a[2] * k]; }
  function dot(a, b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
  function cross(a, b) { return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]; }
  function norm(a) { var l = Math.sqrt(dot(a, a)) || 1; return [a[0] / l, a[1] / l, a[2] / l]; }
  function hex(c) {
    if (Array.isArray(c)) return c;
    var m = /^#?([0-9a-f]{6})$/i.exec(c);
    var x = parseInt(m[1], 16);
    return [(x >> 16) & 255, (x >> 8) & 255, x & 255];
  }

  // textures: near-white tiles multiplied over the lit colour
  var texCache = {};
  function texture(kind, seed) {
    var key = kind + seed;
    if (texCache[key]) return texCache[key];
    var c = document.createElement('canvas'); c.width = c.height = 256;
    var g = c.getContext('2d'), r = rng(seed || 7);
    g.fillStyle = '#fff'; g.fillRect(0, 0, 256, 256);
    var i, k;
    if (kind === 'concrete' || kind === 'foam' || kind === 'grit') {
      var n = kind === 'grit' ? 2600 : (kind === 'foam' ? 900 : 1800);
      for (i = 0; i < n; i++) {
        var sh = kind === 'grit' ? 120 + r() * 110 : 170 + r() * 80;
        g.fillStyle = 'rgba(' + [sh, sh, sh].join(',') + ',' + (0.25 + r() * 0.5) + ')';
        var s = kind === 'grit' ? 1 + r() * 3 : 0.6 + r() * 1.8;
        g.fillRect(r() * 256, r() * 256, s, s);
      }
      for (i = 0; i < 14; i++) {
        var gr = g.createRadialGradient(r() * 256, r() * 256, 0, r() * 256, r() * 256, 30 + r() * 60);
        gr.addColorStop(0, 'rgba(200,200,200,.25)'); gr.addColorStop(1, 'rgba(255,255,255,0)');
        g.fillStyle = gr; g.fillRect(0, 0, 256, 256);
      }
    } else if (kind === 'wood') {
      for (i = 0; i < 46; i++) {
        var y = r() * 256, a = 0.06 + r() * 0.14;
        g.strokeStyle = 'rgba(120,80,40,' + a + ')'; g.lineWidth = 0.6 + r() * 2.2;
        g.beginPath(); g.moveTo(0, y);
        for (k = 0; k <= 256; k += 16) g.lineTo(k, y + Math.sin(k / 40 + i) * 3 + (r() - 0.5) * 1.5);
        g.stroke();
      }
    } else if (kind === 'paper') {
      for (i = 0; i < 700; i++) { g.fillStyle = 'rgba(210,205,195,' + r() * 0.35 + ')'; g.fillRect(r() * 256, r() * 256, 1 + r() * 4, 0.7); }
    } else if (kind === 'metal') {
      for (i = 0; i < 160; i++) { g.fillStyle = 'rgba(200,200,205,' + r() * 0.4 + ')'; g.fillRect(0, r() * 256, 256, 0.6); }
    }
    texCache[key] = c;
    return c;
  }

  function Scene(opt) {
    this.faces = [];
    this.groups = [];
    this.cur = null;
    this.soft = [];
    this.casters = [];
    this.decals = [];
    this.eye = opt.eye; this.target = opt.target; this.fov = opt.fov || 50;
    this.lamp = opt.lamp || v(-120, -80, 320);
    this.lampPower = opt.lampPower || 1;
    this.ambient = opt.ambient === undefined ? 0.42 : opt.ambient;
    this.seed = opt.seed || 1;
    this.warm = opt.warm || [255, 244, 228];
    var f = norm(sub(this.target, this.eye)), r = norm(cross(f, [0, 0, 1])), u = cross(r, f);
    this.f = f; this.r = r; this.u = u;
    this.focal = (H / 2) / Math.tan(this.fov * Math.PI / 360);
  }
  Scene.prototype.view = function (p) { var d = sub(p, this.eye); return [dot(d, this.r), dot(d, this.u), dot(d, this.f)]; };
  Scene.prototype.screen = function (c) { return [W / 2 + c[0] / c[2] * this.focal, H / 2 - c[1] / c[2] * this.focal]; };
  // a flat polygon in space; `uv` gives the texture's u and v directions in centimetres
  Scene.prototype.quad = function (pts, mat, o) {
    o = o || {};
    var n = norm(cross(sub(pts[1], pts[0]), sub(pts[pts.length - 1], pts[0])));
    // big faces are lit in more cells, so the lamp's fall-off stays smooth
    var span = 0;
    for (var i = 1; i < pts.length; i++) span = Math.max(span, Math.sqrt(dot(sub(pts[i], pts[0]), sub(pts[i], pts[0]))));
    var f = { pts: pts, n: n, mat: mat, env: !!o.env, cells: o.cells || (o.env ? 40 : Math.max(1, Math.min(30, Math.ceil(span / 12)))), two: !!o.two };
    if (f.env) { this.faces.push(f); return; }
    if (this.cur) { this.cur.faces.push(f); return; }
    this.groups.push({ faces: [f], layer: o.layer || 0 });
  };
  // the faces of one solid are drawn together; a higher layer is drawn over a lower one
  Scene.prototype.begin = function (o) { this.cur = { faces: [], layer: (o && o.layer) || 0 }; this.groups.push(this.cur); };
  Scene.prototype.end = function () { this.cur = null; };
  // a soft dark band where two surfaces meet, drawn with the shadows
  Scene.prototype.crease = function (a, b, width, alpha) { this.soft.push({ a: a, b: b, width: width, alpha: alpha }); };
  // an upright box turned by `rot` degrees about its base centre
  Scene.prototype.box = function (x, y, z, w, d, h, mat, o) {
    o = o || {};
    var rot = (o.rot || 0) * Math.PI / 180, tilt = (o.tilt || 0) * Math.PI / 180, cx = x + w / 2, cy = y + d / 2;
    var P = function (px, py, pz) {
      // tilt leans the box about its long x edge, then the turn about the vertical
      var ly = py - cy, lz = pz - z;
      var ty = ly * Math.cos(tilt) - lz * Math.sin(tilt), tz = ly * Math.sin(tilt) + lz * Math.cos(tilt);
      var lx = px - cx;
      return [cx + lx * Math.cos(rot) - ty * Math.sin(rot), cy + lx * Math.sin(rot) + ty * Math.cos(rot), z + tz];
    };
    this.begin(o);
    var c = [P(x, y, z), P(x + w, y, z), P(x + w, y + d, z), P(x, y + d, z), P(x, y, z + h), P(x + w, y, z + h), P(x + w, y + d, z + h), P(x, y + d, z + h)];
    var m = o.mats || {};
    this.quad([c[4], c[5], c[6], c[7]], m.top || mat);
    this.quad([c[0], c[1], c[5], c[4]], m.front || mat);
    this.quad([c[1], c[2], c[6], c[5]], m.right || mat);
    this.quad([c[2], c[3], c[7], c[6]], m.back || mat);
    this.quad([c[3], c[0], c[4], c[7]], m.left || mat);
    this.quad([c[3], c[2], c[1], c[0]], m.bottom || mat);
    this.end();
    if (o.shadow !== false) this.casters.push({ pts: c, z0: o.ground === undefined ? 0 : o.ground });
    return c;
  };
  // a prism standing on a circle (or a frustum when r2 differs), along z, or along x/y when `axis` says
  Scene.prototype.cyl = function (x, y, z, r, h, mat, o) {
    o = o || {};
    var k = o.sides || 18, r2 = o.r2 === undefined ? r : o.r2, axis = o.axis || 'z', top = [], bot = [];
    var P = function (a, rr, t) {
      var ca = Math.cos(a) * rr, sa = Math.sin(a) * rr;
      if (axis === 'x') return [x + t, y + ca, z + sa];
      if (axis === 'y') return [x + ca, y + t, z - sa];
      return [x + ca, y + sa, z + t];
    };
    this.begin(o);
    for (var i = 0; i < k; i++) { var a = i / k * Math.PI * 2; bot.push(P(a, r, 0)); top.push(P(a, r2, h)); }
    for (var j = 0; j < k; j++) {
      var j2 = (j + 1) % k;
      this.quad([bot[j], bot[j2], top[j2], top[j]], mat, { cells: 1 });
    }
    if (!o.open) { this.quad(top.slice(), o.cap || mat, { cells: 2 }); this.quad(bot.slice().reverse(), mat, { cells: 1 }); }
    this.end();
    if (o.shadow !== false) this.casters.push({ pts: top.concat(bot), z0: o.ground === undefined ? 0 : o.ground });
    return { top: top, bot: bot };
  };
  // a heap: a cone made of rings, for sand, gravel and compound
  Scene.prototype.heap = function (x, y, z, r, h, mat) {
    this.begin();
    var k = 20, rings = [[r, 0], [r * 0.72, h * 0.55], [r * 0.38, h * 0.88], [0.01, h]], prev = null;
    for (var q = 0; q < rings.length; q++) {
      var ring = [];
      for (var i = 0; i < k; i++) { var a = i / k * Math.PI * 2; ring.push([x + Math.cos(a) * rings[q][0], y + Math.sin(a) * rings[q][0] * 0.9, z + rings[q][1]]); }
      if (prev) for (var j = 0; j < k; j++) this.quad([prev[j], prev[(j + 1) % k], ring[(j + 1) % k], ring[j]], mat, { cells: 1 });
      prev = ring;
    }
    this.end();
    this.casters.push({ pts: [[x - r, y, z], [x + r, y, z], [x, y - r, z], [x, y + r, z], [x, y, z + h]], z0: z });
  };
  // thin marks drawn on a surface after it: lines and dots in space
  Scene.prototype.line = function (a, b, color, width) { this.decals.push({ kind: 'line', a: a, b: b, color: color, width: width || 2 }); };
  Scene.prototype.dot = function (a, r, color) { this.decals.push({ kind: 'dot', a: a, r: r, color: color }); };

  Scene.prototype.light = function (p, n, mat) {
    var L = sub(this.lamp, p), dist = Math.sqrt(dot(L, L)), l = mul(L, 1 / dist);
    var diff = Math.max(0, dot(n, l)) * this.lampPower * 1.5 / (1 + Math.pow(dist / 420, 2));
    var sky = 0.5 + 0.5 * n[2];
    var e = norm(sub(this.eye, p)), hv = norm(add(l, e));
    var specular = Math.pow(Math.max(0, dot(n, hv)), mat.shine || 30) * (mat.specular || 0) * this.lampPower;
    var base = hex(mat.color), out = [];
    for (var i = 0; i < 3; i++) out[i] = Math.min(255, base[i] * (this.ambient * (0.75 + 0.35 * sky) + diff * 0.8 * this.warm[i] / 255) + specular * 255);
    return out;
  };
  Scene.prototype.clipNear = function (cs) {
    var out = [], near = 2;
    for (var i = 0; i < cs.length; i++) {
      var a = cs[i], b = cs[(i + 1) % cs.length];
      if (a[2] >= near) out.push(a);
      if ((a[2] >= near) !== (b[2] >= near)) {
        var t = (near - a[2]) / (b[2] - a[2]);
        out.push([a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, near]);
      }
    }
    return out;
  };
  Scene.prototype.drawFace = function (g, f) {
    var self = this, n = f.n;
    var center = f.pts.reduce(function (s, p) { return add(s, mul(p, 1 / f.pts.length)); }, [0, 0, 0]);
    if (dot(n, sub(this.eye, center)) < 0) { if (!f.two) return; n = mul(n, -1); }
    var alpha = f.mat.alpha === undefined ? 1 : f.mat.alpha;
    // lit cell by cell so the lamp falls off across big surfaces
    var k = f.pts.length === 4 ? f.cells : 1;
    var P = function (s, t) {
      var a = add(mul(f.pts[0], (1 - s) * (1 - t)), mul(f.pts[1], s * (1 - t)));
      return add(a, add(mul(f.pts[2], s * t), mul(f.pts[3], (1 - s) * t)));
    };
    g.save();
    g.globalAlpha = alpha;
    var outline = this.clipNear(f.pts.map(function (p) { return self.view(p); })).map(function (c) { return self.screen(c); });
    if (outline.length < 3) { g.restore(); return; }
    var cellsDrawn = [];
    if (k > 1) {
      for (var i = 0; i < k; i++) {
        for (var j = 0; j < k; j++) {
          var q = [P(i / k, j / k), P((i + 1) / k, j / k), P((i + 1) / k, (j + 1) / k), P(i / k, (j + 1) / k)];
          var col = this.light(P((i + 0.5) / k, (j + 0.5) / k), n, f.mat);
          var sq = this.clipNear(q.map(function (p) { return self.view(p); })).map(function (c) { return self.screen(c); });
          if (sq.length < 3) continue;
          cellsDrawn.push([sq, col]);
        }
      }
    } else cellsDrawn.push([outline, this.light(center, n, f.mat)]);
    g.beginPath(); outline.forEach(function (p, i) { if (i) g.lineTo(p[0], p[1]); else g.moveTo(p[0], p[1]); }); g.closePath();
    g.clip();
    cellsDrawn.forEach(function (c) {
      var css = 'rgb(' + c[1].map(Math.round).join(',') + ')';
      g.fillStyle = css; g.strokeStyle = css; g.lineWidth = 1.2;
      g.beginPath(); c[0].forEach(function (p, i) { if (i) g.lineTo(p[0], p[1]); else g.moveTo(p[0], p[1]); }); g.closePath();
      g.fill(); if (alpha === 1) g.stroke();
    });
    if (f.mat.tex && f.pts.length >= 3) {
      // the texture laid on with the face's own corners: u along the first edge, v along the last
      var s0 = self.screen(self.view(f.pts[0])), s1 = self.screen(self.view(f.pts[1])), s3 = self.screen(self.view(f.pts[f.pts.length - 1]));
      var lu = Math.sqrt(dot(sub(f.pts[1], f.pts[0]), sub(f.pts[1], f.pts[0]))), lv = Math.sqrt(dot(sub(f.pts[f.pts.length - 1], f.pts[0]), sub(f.pts[f.pts.length - 1], f.pts[0])));
      var scale = f.mat.texScale || 0.6, tu = lu / scale / 256, tv = lv / scale / 256;
      if (isFinite(s0[0] + s1[0] + s3[0]) && tu > 0 && tv > 0) {
        g.globalCompositeOperation = 'multiply';
        g.globalAlpha = (f.mat.texAlpha || 1) * alpha;
        var tex = texture(f.mat.tex, f.mat.texSeed || 7);
        var reps = Math.min(12, Math.ceil(Math.max(tu, tv)));
        for (var a2 = 0; a2 < Math.ceil(tu) && a2 < reps; a2++) {
          for (var b2 = 0; b2 < Math.ceil(tv) && b2 < reps; b2++) {
            g.setTransform((s1[0] - s0[0]) / tu / 256, (s1[1] - s0[1]) / tu / 256, (s3[0] - s0[0]) / tv / 256, (s3[1] - s0[1]) / tv / 256, s0[0], s0[1]);
            g.drawImage(tex, a2 * 256, b2 * 256);
          }
        }
        g.setTransform(1, 0, 0, 1, 0, 0);
      }
    }
    g.restore();
  };
  Scene.prototype.depth = function (g) {
    var self = this, m = 0, k = 0;
    g.faces.forEach(function (f) { f.pts.forEach(function (p) { m += self.view(p)[2]; k++; }); });
    return k ? m / k : 0;
  };
  Scene.prototype.shadows = function (g) {
    var self = this, L = this.lamp;
    var layer = document.createElement('canvas'); layer.width = W; layer.height = H;
    var s = layer.getContext('2d');
    function hull(ps) {
      ps = ps.slice().sort(function (a, b) { return a[0] - b[0] || a[1] - b[1]; });
      var lo = [], up = [];
      var turn = function (o, a, b) { return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]); };
      ps.forEach(function (p) { while (lo.length >= 2 && turn(lo[lo.length - 2], lo[lo.length - 1], p) <= 0) lo.pop(); lo.push(p); });
      ps.slice().reverse().forEach(function (p) { while (up.length >= 2 && turn(up[up.length - 2], up[up.length - 1], p) <= 0) up.pop(); up.push(p); });
      return lo.slice(0, -1).concat(up.slice(0, -1));
    }
    function fillHull(pts, alpha, blur) {
      s.filter = 'blur(' + blur + 'px)';
      s.fillStyle = 'rgba(20,16,12,' + alpha + ')';
      var h = hull(pts);
      if (h.length < 3) return;
      s.beginPath(); h.forEach(function (p, i) { if (i) s.lineTo(p[0], p[1]); else s.moveTo(p[0], p[1]); }); s.closePath(); s.fill();
    }
    this.casters.forEach(function (c) {
      var cast = [], drop = [];
      c.pts.forEach(function (p) {
        var dz = p[2] - L[2];
        var t = Math.abs(dz) < 1e-6 ? 0 : (c.z0 - p[2]) / dz;
        var q = [p[0] + (p[0] - L[0]) * t, p[1] + (p[1] - L[1]) * t, c.z0];
        var vc = self.view(q); if (vc[2] > 2) cast.push(self.screen(vc));
        var vd = self.view([p[0], p[1], c.z0]); if (vd[2] > 2) drop.push(self.screen(vd));
      });
      fillHull(cast, 0.34, 9);
      fillHull(drop, 0.22, 3);
    });
    this.soft.forEach(function (c) {
      var a = self.view(c.a), b = self.view(c.b);
      if (a[2] < 2 || b[2] < 2) return;
      var sa = self.screen(a), sb = self.screen(b);
      s.filter = 'blur(' + Math.max(2, c.width * self.focal / ((a[2] + b[2]) / 2) / 2) + 'px)';
      s.strokeStyle = 'rgba(20,16,12,' + c.alpha + ')'; s.lineWidth = c.width * self.focal / ((a[2] + b[2]) / 2);
      s.beginPath(); s.moveTo(sa[0], sa[1]); s.lineTo(sb[0], sb[1]); s.stroke();
    });
    g.drawImage(layer, 0, 0);
  };
  Scene.prototype.render = function (canvas, o) {
    o = o || {};
    var g = canvas.getContext('2d'), self = this;
    canvas.width = W; canvas.height = H;
    var bg = o.background || '#cfc8bc';
    g.fillStyle = bg; g.fillRect(0, 0, W, H);
    this.faces.forEach(function (f) { self.drawFace(g, f); });
    this.shadows(g);
    this.groups.map(function (gr) { return [gr, self.depth(gr)]; })
      .sort(function (a, b) { return (a[0].layer - b[0].layer) || (b[1] - a[1]); })
      .forEach(function (e) { e[0].faces.forEach(function (f) { self.drawFace(g, f); }); });
    this.decals.forEach(function (d) {
      var a = self.view(d.a);
      if (a[2] < 2) return;
      var sa = self.screen(a);
      g.fillStyle = g.strokeStyle = d.color;
      if (d.kind === 'dot') { g.beginPath(); g.arc(sa[0], sa[1], d.r * self.focal / a[2], 0, Math.PI * 2); g.fill(); return; }
      var b = self.view(d.b); if (b[2] < 2) return;
      var sb = self.screen(b);
      g.lineWidth = d.width * self.focal / ((a[2] + b[2]) / 2); g.lineCap = 'round';
      g.beginPath(); g.moveTo(sa[0], sa[1]); g.lineTo(sb[0], sb[1]); g.stroke();
    });
    finish(g, this.seed);
  };
  // the camera's look: a little softness, warm tone, vignette and film grain
  function finish(g, seed) {
    var c = g.canvas, tmp = document.createElement('canvas'); tmp.width = W; tmp.height = H;
    var t = tmp.getContext('2d');
    t.filter = 'blur(0.6px)'; t.drawImage(c, 0, 0);
    g.drawImage(tmp, 0, 0);
    var vg = g.createRadialGradient(W / 2, H / 2, H * 0.35, W / 2, H / 2, W * 0.62);
    vg.addColorStop(0, 'rgba(0,0,0,0)'); vg.addColorStop(1, 'rgba(0,0,0,.38)');
    g.fillStyle = vg; g.fillRect(0, 0, W, H);
    var img = g.getImageData(0, 0, W, H), d = img.data, r = rng(seed * 7919 + 13);
    for (var i = 0; i < d.length; i += 4) {
      var nz = (r() + r() - 1) * 9;
      d[i] = Math.max(0, Math.min(255, d[i] * 1.02 + nz + 2));
      d[i + 1] = Math.max(0, Math.min(255, d[i + 1] + nz));
      d[i + 2] = Math.max(0, Math.min(255, d[i + 2] * 0.97 + nz));
    }
    g.putImageData(img, 0, 0);
  }
  return { Scene: Scene, v: v, W: W, H: H, rng: rng };
})();
