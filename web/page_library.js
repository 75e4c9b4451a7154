// The page's side of web/page_bridge.cpp: what the reader tells the page.
// The page (web/page.js) gives the module its hooks as Module.nuvraPage.
mergeInto(LibraryManager.library, {
  nuvra_page_event: function(kind, text) {
    var page = Module['nuvraPage'];
    if (page && page.event) page.event(UTF8ToString(kind), UTF8ToString(text));
  },
  nuvra_page_text: function(json) {
    var page = Module['nuvraPage'];
    if (page && page.text) page.text(JSON.parse(UTF8ToString(json)));
  },
});
