// What a finger on the screen is in a page's engine: puppeteer's touchscreen, or in Firefox (which refuses
// WebDriver's touch actions on a desktop without a touch screen) the mouse, pressed, moved and let go as a
// finger would be. WebKitGTK's page (webkit.mjs) sends touch actions through its own touchscreen.
export function finger(page) {
  if (page.browser().engine !== "firefox") return page.touchscreen;
  return {
    touchStart: async (x, y) => {
      await page.mouse.move(x, y);
      await page.mouse.down();
    },
    touchMove: (x, y) => page.mouse.move(x, y),
    touchEnd: () => page.mouse.up(),
  };
}
