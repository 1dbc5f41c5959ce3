/* Text to UTF-8 bytes and back, and base64 in both alphabets: pure, for the QR encoder, the QR move and the bridge */
var HBBYTES = (function () {
  'use strict';

  var STD = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  var URL_SAFE = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

  // A lone surrogate becomes U+FFFD, as the browser's own encoder does.
  function utf8(s) {
    s = String(s);
    var out = [];
    for (var i = 0; i < s.length; i++) {
      var c = s.charCodeAt(i);
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.length) {
        var lo = s.charCodeAt(i + 1);
        if (lo >= 0xDC00 && lo <= 0xDFFF) { c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00); i++; }
      }
      if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
      if (c < 0x80) out.push(c);
      else if (c < 0x800) out.push(0xC0 | c >> 6, 0x80 | c & 63);
      else if (c < 0x10000) out.push(0xE0 | c >> 12, 0x80 | c >> 6 & 63, 0x80 | c & 63);
      else out.push(0xF0 | c >> 18, 0x80 | c >> 12 & 63, 0x80 | c >> 6 & 63, 0x80 | c & 63);
    }
    return out;
  }
  // Strict: overlong forms, surrogates, values beyond U+10FFFF and cut sequences give null.
  function text(bytes) {
    var out = '', i = 0, n = bytes.length;
    while (i < n) {
      var b = bytes[i], need, c, min;
      if (b < 0x80) { out += String.fromCharCode(b); i++; continue; }
      if (b >= 0xC2 && b <= 0xDF) { need = 1; c = b & 0x1F; min = 0x80; }
      else if (b >= 0xE0 && b <= 0xEF) { need = 2; c = b & 0x0F; min = 0x800; }
      else if (b >= 0xF0 && b <= 0xF4) { need = 3; c = b & 0x07; min = 0x10000; }
      else return null;
      if (i + need >= n) return null;
      for (var k = 1; k <= need; k++) {
        var x = bytes[i + k];
        if (x === undefined || (x & 0xC0) !== 0x80) return null;
        c = (c << 6) | (x & 0x3F);
      }
      if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return null;
      out += String.fromCodePoint(c);
      i += need + 1;
    }
    return out;
  }

  function encode(bytes, abc, pad) {
    var out = '', i;
    for (i = 0; i + 2 < bytes.length; i += 3) {
      var v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
      out += abc[v >> 18 & 63] + abc[v >> 12 & 63] + abc[v >> 6 & 63] + abc[v & 63];
    }
    var left = bytes.length - i;
    if (left === 1) { var a = bytes[i] << 16; out += abc[a >> 18 & 63] + abc[a >> 12 & 63] + (pad ? '==' : ''); }
    if (left === 2) { var b2 = bytes[i] << 16 | bytes[i + 1] << 8; out += abc[b2 >> 18 & 63] + abc[b2 >> 12 & 63] + abc[b2 >> 6 & 63] + (pad ? '=' : ''); }
    return out;
  }
  // Gives null for anything that is not whole base64 of the alphabet (padding as the alphabet uses it).
  function decode(s, abc, pad) {
    if (typeof s !== 'string') return null;
    if (pad) {
      if (s.length % 4) return null;
      s = s.replace(/={1,2}$/, '');
    }
    if (s.length % 4 === 1) return null;
    var out = [], acc = 0, bits = 0;
    for (var i = 0; i < s.length; i++) {
      var v = abc.indexOf(s[i]);
      if (v < 0) return null;
      acc = ((acc << 6) | v) & 0xFFFFFF;
      bits += 6;
      if (bits >= 8) { bits -= 8; out.push((acc >> bits) & 255); }
    }
    // Leftover bits of a last character must be zero, so each code has one spelling.
    if (acc & ((1 << bits) - 1)) return null;
    return out;
  }

  return {
    utf8: utf8,
    text: text,
    base64: function (bytes) { return encode(bytes, STD, true); },
    unbase64: function (s) { return decode(s, STD, true); },
    base64url: function (bytes) { return encode(bytes, URL_SAFE, false); },
    unbase64url: function (s) { return decode(s, URL_SAFE, false); }
  };
})();
