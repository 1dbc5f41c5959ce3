// Bank activity files as the banks write them: the old Hebrew and Cyrillic code pages, a byte-order mark,
// CR LF line ends. Node writes only UTF-8, so the two code pages are mapped by hand for the letters used.

// windows-1255: א..ת are 0xE0..0xFA; windows-1251: А..я are 0xC0..0xFF, Ё 0xA8, ё 0xB8.
function codePage(text, page) {
  const out = [];
  for (const ch of text) {
    const c = ch.codePointAt(0);
    if (c < 0x80) out.push(c);
    else if (page === 'windows-1255' && c >= 0x05D0 && c <= 0x05EA) out.push(c - 0x05D0 + 0xE0);
    else if (page === 'windows-1255' && c === 0x20AA) out.push(0xA4);
    else if (page === 'windows-1251' && c >= 0x0410 && c <= 0x044F) out.push(c - 0x0410 + 0xC0);
    else if (page === 'windows-1251' && c === 0x0401) out.push(0xA8);
    else if (page === 'windows-1251' && c === 0x0451) out.push(0xB8);
    else throw new Error('no ' + page + ' byte for ' + ch);
  }
  return Buffer.from(out);
}
const utf8 = (text, bom = false) => Buffer.concat([bom ? Buffer.from([0xEF, 0xBB, 0xBF]) : Buffer.alloc(0), Buffer.from(text, 'utf8')]);

// Hebrew bank: a title line without any delimiter, CR LF, separate debit and credit columns, quoted thousands.
const HEBREW = codePage([
  'תנועות בחשבון 12-345-678901',
  'תאריך,תיאור הפעולה,אסמכתא,חובה,זכות,יתרה',
  '01/03/2026,משכורת לקוח,1001,,"5,000.00","12,000.00"',
  '03/04/2026,סופר,1002,"1,234.50",,"10,765.50"',
  '05/04/2026,העברה,1003,80.00,,"10,685.50"',
  '06/04/2026,החזר,1004,,0.00,"10,685.50"'
].join('\r\n') + '\r\n', 'windows-1255');

// US bank: UTF-8 with a byte-order mark, a payee holding a comma and a line break, parentheses for money
// out, a first number above 12 (so the day comes first).
const US = utf8([
  'Date,Description,Amount',
  '03/04/2026,"Smith, John',
  'kitchen job",1200.00',
  '03/05/2026,Hardware store,(120.50)',
  '13/05/2026,"Paint ""Pro"" shop",45.10-'
].join('\n'), true);

// Russian bank: windows-1251, semicolons, decimal commas.
const RUSSIAN = codePage([
  'Дата операции;Описание операции;Сумма операции',
  '05.03.2026;Аренда мастерской;-3500,00',
  '06.03.2026;Поступление от клиента;12 000,50'
].join('\r\n'), 'windows-1251');

module.exports = { codePage, utf8, HEBREW, US, RUSSIAN };
