// The page-world side of the relay, in the top frame: hands a call to the browser's relay
// by a DOM event and resolves with its answer.
(() => {
    if (window.__vimekCall)
        return;
    let next = 1;
    const waiting = new Map();
    document.addEventListener('__vimekAnswer', (event) => {
        let answer;
        try {
            answer = JSON.parse(event.detail);
        } catch (e) {
            return;
        }
        const pending = answer && waiting.get(answer.id);
        if (!pending)
            return;
        waiting.delete(answer.id);
        if (typeof answer.error === 'string')
            pending.reject(new Error(answer.error));
        else
            pending.resolve(answer.result);
    }, true);
    const call = (message) => new Promise((resolve, reject) => {
        const id = next++;
        waiting.set(id, { resolve, reject });
        document.dispatchEvent(new CustomEvent('__vimekCall', { detail: JSON.stringify({ id, message }) }));
    });
    Object.defineProperty(window, '__vimekCall', { value: call, configurable: false, writable: false });
})();
