// sk-practice-lang: the practice screens' Russian and Arabic dictionary entries, and their text lookups
(function () {
  // kept in files of their own; they only fill gaps, so the course dictionaries keep their word
  function merge(into, from) {
    if (!from || typeof from !== 'object') return into;
    into = (into && typeof into === 'object') ? into : {};
    for (var k in from) {
      if (Object.prototype.hasOwnProperty.call(from, k) && typeof from[k] === 'string' && from[k] &&
        !Object.prototype.hasOwnProperty.call(into, k)) into[k] = from[k];
    }
    return into;
  }
  try { if (typeof RU_PRACTICE === 'object') window.RU = merge(typeof RU === 'object' ? RU : null, RU_PRACTICE); } catch (e) {}
  try { if (typeof ARC_PRACTICE === 'object') window.ARC = merge(typeof ARC === 'object' ? ARC : null, ARC_PRACTICE); } catch (e) {}
})();
// the text of key k in a screen's table, by the page's lookup order; an unknown key shows itself
function textIn(tbl, k) {
  return (tbl && typeof tbl === 'object' && Object.prototype.hasOwnProperty.call(tbl, k)) ? L(tbl[k]) : k;
}
// of a language's texts per plural category, the one for the number n
function pluralOf(forms, n, lg) {
  return forms[HBN.category(lg, n)] || forms.other || '';
}
// a counted text: the table entry holds, per language, one text per plural category with {n} for the number
function countIn(tbl, k, n) {
  var e = (tbl && Object.prototype.hasOwnProperty.call(tbl, k)) ? tbl[k] : null;
  var forms = e && (e[lang] || e.en);
  if (!forms || typeof forms !== 'object') return n + ' ' + k;
  return pluralOf(forms, n, lang).replace('{n}', String(n));
}
// today as a local calendar date, and the calendar day before it (a day change is not always 24 hours)
function localDate(d) {
  d = d || new Date();
  return d.getFullYear() + '-' + ('0' + (d.getMonth() + 1)).slice(-2) + '-' + ('0' + d.getDate()).slice(-2);
}
function dayBefore(iso) {
  var p = String(iso).split('-');
  return new Date(Date.UTC(+p[0], +p[1] - 1, +p[2] - 1)).toISOString().slice(0, 10);
}
function isDateText(v) { return typeof v === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(v) && !isNaN(Date.parse(v)); }
