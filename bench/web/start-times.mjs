// What the browser benchmarks read of a start: when the first frame came, and when the downloads and the
// compile had ended, in ms since the navigation began.
export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

export const startTimes = (page) =>
    page
        .waitForFunction(
            async () => {
                const { readyAt } = (await import('./pwa/loader.js')).loader.state;
                const mark = (name) => performance.getEntriesByName(name)[0]?.startTime;
                return readyAt && { first: readyAt, downloaded: mark('dodgeball-downloaded'), compiled: mark('dodgeball-compiled') };
            },
            { timeout: 60000 }
        )
        .then((handle) => handle.jsonValue());
