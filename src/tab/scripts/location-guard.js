// Every position request asks the browser first. In the top frame the question goes
// through the browser's relay, which names the site; a subframe's request is refused here.
(() => {
    if (window.__vimekG)
        return;
    window.__vimekG = 1;
    const geo = navigator.geolocation;
    if (!geo)
        return;
    const call = window === window.top ? window.__vimekCall : undefined;
    const get = geo.getCurrentPosition.bind(geo);
    const watch = geo.watchPosition.bind(geo);
    const clear = geo.clearWatch.bind(geo);
    const denial = () => ({ code: 1, message: 'User denied Geolocation', PERMISSION_DENIED: 1,
        POSITION_UNAVAILABLE: 2, TIMEOUT: 3 });
    const ask = () => typeof call === 'function'
        ? call({ t: 'perm', what: 'location' }).catch(() => 'denied')
        : Promise.resolve('denied');
    let nextWatch = 1;
    const watches = new Map();
    geo.getCurrentPosition = function (success, error, options) {
        ask().then((answer) => {
            if (answer === 'granted')
                get(success, error, options);
            else if (typeof error === 'function')
                error(denial());
        });
    };
    geo.watchPosition = function (success, error, options) {
        const id = nextWatch++;
        ask().then((answer) => {
            if (answer === 'granted')
                watches.set(id, watch(success, error, options));
            else if (typeof error === 'function')
                error(denial());
        });
        return id;
    };
    geo.clearWatch = function (id) {
        if (watches.has(id)) {
            clear(watches.get(id));
            watches.delete(id);
        }
    };
})();
