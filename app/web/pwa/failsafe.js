// The error page for a start whose modules never run. The loader shows every other failure, but it is one
// of those modules: a file among them that the network or the offline worker refuses stops them all,
// and the page would stay blank. A classic script, included in the page's <head> before its modules.
addEventListener(
    'error',
    (event) => {
        const script = event.target;
        if (!(script instanceof HTMLScriptElement) || script.type !== 'module') return;
        if (document.getElementById('pwa-error')) return; // the loader ran, and shows its own
        const part = (tag, text) => Object.assign(document.createElement(tag), { textContent: text });
        const again = Object.assign(part('button', 'Try again'), { type: 'button', onclick: () => location.reload() });
        const screen = Object.assign(document.createElement('div'), { id: 'pwa-error', className: 'pwa-screen' });
        screen.append(
            part('h1', 'The game could not start'),
            part('p', 'Some of its files could not be loaded. Check the connection, then try again.'),
            again
        );
        document.body.append(screen);
    },
    true
);
