// sk-start: applies the language and draws the first home screen
(function () {
  try {
    ACTS.lang = function () { toggleLang(); };
    applyLang();
    render(false);
  } catch (e) {}
})();
