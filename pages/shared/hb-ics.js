/* Calendar file (.ics) writer for all-day events: text building is pure, only download touches the page */
var HBICS = (function () {
  'use strict';

  var DATE = /^(\d{4})-(\d{2})-(\d{2})/;
  var DAY = 86400000;

  function pad(n, w) { var s = String(n); while (s.length < w) s = '0' + s; return s; }

  // The noon UTC time of a real calendar date, or NaN. Noon keeps daylight-saving days from moving it.
  function noon(text) {
    var m = typeof text === 'string' ? DATE.exec(text) : null;
    if (!m) return NaN;
    var y = +m[1], mo = +m[2], d = +m[3];
    var t = new Date(0);
    t.setUTCFullYear(y, mo - 1, d);
    t.setUTCHours(12, 0, 0, 0);
    if (t.getUTCFullYear() !== y || t.getUTCMonth() !== mo - 1 || t.getUTCDate() !== d) return NaN;
    return t.getTime();
  }
  function ymd(ms) {
    var t = new Date(ms);
    return pad(t.getUTCFullYear(), 4) + pad(t.getUTCMonth() + 1, 2) + pad(t.getUTCDate(), 2);
  }
  function stamp(ms) {
    var t = new Date(ms);
    return ymd(ms) + 'T' + pad(t.getUTCHours(), 2) + pad(t.getUTCMinutes(), 2) + pad(t.getUTCSeconds(), 2) + 'Z';
  }

  // Every kind of line break becomes the escaped "\n"; tabs become spaces; no other control character is kept.
  function text(v) {
    return String(v == null ? '' : v)
      .replace(/\\/g, '\\\\')
      .replace(/\r\n|\r|\n/g, '\\n')
      .replace(/\t/g, ' ')
      .replace(/[\u0000-\u001f\u007f-\u009f]/g, '')
      .replace(/,/g, '\\,')
      .replace(/;/g, '\\;');
  }
  function given(v) { return v != null && String(v) !== ''; }

  function appName() {
    try { if (typeof HBAPP !== 'undefined' && HBAPP && HBAPP.name) return String(HBAPP.name); } catch (e) { /* no descriptor */ }
    return 'app';
  }

  // events: [{start, end, title, desc, loc, uid, alarm}]; opts: {app, now (ms)}. Gives {text, lines}.
  function build(events, opts) {
    opts = opts || {};
    var now = typeof opts.now === 'number' && isFinite(opts.now) ? opts.now : Date.now();
    var lines = ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//DizuriRaru//' + text(opts.app || appName()) + '//EN', 'CALSCALE:GREGORIAN'];
    var kept = 0;
    (Array.isArray(events) ? events : []).forEach(function (ev) {
      if (!ev || typeof ev !== 'object') return;
      var start = noon(ev.start);
      if (isNaN(start)) return;
      var end = noon(ev.end);
      var last = !isNaN(end) && end >= start ? end : start;
      var after = last + DAY;
      if (new Date(after).getUTCFullYear() > 9999) return;
      var uid = given(ev.uid) ? text(ev.uid) : 'hb-' + kept + '-' + ymd(start);
      kept++;
      lines.push('BEGIN:VEVENT', 'UID:' + uid + '@dizuriraru', 'DTSTAMP:' + stamp(now),
        'DTSTART;VALUE=DATE:' + ymd(start), 'DTEND;VALUE=DATE:' + ymd(after), 'SUMMARY:' + text(ev.title));
      if (given(ev.desc)) lines.push('DESCRIPTION:' + text(ev.desc));
      if (given(ev.loc)) lines.push('LOCATION:' + text(ev.loc));
      if (ev.alarm !== false) {
        lines.push('BEGIN:VALARM', 'ACTION:DISPLAY', 'DESCRIPTION:' + text(ev.title), 'TRIGGER:-PT15H', 'END:VALARM');
      }
      lines.push('END:VEVENT');
    });
    lines.push('END:VCALENDAR');
    return { text: lines.join('\r\n'), lines: lines.length, events: kept };
  }

  function download(name, events) {
    var out = build(events);
    var url = URL.createObjectURL(new Blob([out.text], { type: 'text/calendar;charset=utf-8' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = (given(name) ? String(name) : 'calendar') + '.ics';
    a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 30000);
    return out.lines;
  }

  return { build: build, download: download };
})();
