// Reading a screenshot back in the browser: which rows, in CSS pixels, hold anything but the background.
export async function paintedRows(browser, png, scale, background = 'rgb(0, 0, 0)') {
    const probe = await browser.newPage();
    const rows = await probe.evaluate(
        async (base64, pixelRatio, backgroundColour) => {
            const [r0, g0, b0] = backgroundColour.match(/\d+/g).map(Number);
            const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
            const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d');
            context.drawImage(bitmap, 0, 0);
            const { data, width, height } = context.getImageData(0, 0, bitmap.width, bitmap.height);
            const painted = new Set();
            for (let y = 0; y < height; ++y)
                for (let x = 0; x < width; ++x) {
                    const at = (y * width + x) * 4;
                    const off = Math.abs(data[at] - r0) + Math.abs(data[at + 1] - g0) + Math.abs(data[at + 2] - b0);
                    if (off > 24) painted.add(Math.floor(y / pixelRatio));
                }
            return [...painted].sort((a, b) => a - b);
        },
        png.toString('base64'),
        scale,
        background
    );
    await probe.close();
    return rows;
}
