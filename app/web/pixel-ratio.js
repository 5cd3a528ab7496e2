// The pixel ratio SDL sizes the canvas's backing store by: the page's (Module.page.pixelRatio), which keeps
// a dense phone screen's canvas to a budget of pixels, instead of the screen's own ratio without limit.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module.page && Module.page.pixelRatio ? Module.page.pixelRatio() : devicePixelRatio || 1;
  },
});
