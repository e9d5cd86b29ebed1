// Serves the site folder on 127.0.0.1 with the headers the page is meant to have: a
// Content-Security-Policy that allows only this origin (and the compilation of WebAssembly), no
// referrer, no sniffing, and no caching by the browser's HTTP cache (the service worker keeps the
// offline copy). Prints "serving DIR at URL" once it listens.
// Usage: node serve.mjs DIR [PORT]   (PORT 0, the default, takes a free one)
import { createReadStream, realpathSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, sep } from 'node:path';

export const CSP = ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "style-src 'self'", "img-src 'self'",
                    "connect-src 'self'", "worker-src 'self'", "manifest-src 'self'", "media-src 'self'", "font-src 'none'",
                    "object-src 'none'", "base-uri 'none'", "form-action 'none'", "frame-ancestors 'none'"].join('; ');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
    '.bin': 'application/octet-stream',
};

export function serve(dir, port = 0, host = '127.0.0.1') {
    const root = realpathSync(dir);
    const server = createServer((req, res) => {
        const headers = {
            'Content-Security-Policy': CSP,
            'Referrer-Policy': 'no-referrer',
            'X-Content-Type-Options': 'nosniff',
            'Cross-Origin-Opener-Policy': 'same-origin',
            'Cache-Control': 'no-cache',
        };
        if (req.method !== 'GET' && req.method !== 'HEAD') {
            res.writeHead(405, { ...headers, Allow: 'GET, HEAD' });
            res.end();
            return;
        }
        let path;
        try {
            path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        } catch (_) {
            res.writeHead(400, headers);
            res.end();
            return;
        }
        if (path.endsWith('/')) path += 'index.html';
        // Only files inside the folder, never through a link that leads out of it.
        let file;
        try {
            file = realpathSync(join(root, path));
        } catch (_) {
            file = null;
        }
        if (!file || !(file === root || file.startsWith(root + sep)) || !statSync(file).isFile()) {
            res.writeHead(404, { ...headers, 'Content-Type': 'text/plain' });
            res.end('not found\n');
            return;
        }
        res.writeHead(200, { ...headers, 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                             'Content-Length': statSync(file).size });
        if (req.method === 'HEAD') res.end();
        else createReadStream(file).pipe(res);
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => resolve(server));
    });
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const dir = process.argv[2];
    const port = Number(process.argv[3] || 0);
    if (!dir) {
        console.error('usage: node serve.mjs DIR [PORT]');
        process.exit(2);
    }
    const server = await serve(dir, port);
    console.log(`serving ${dir} at http://127.0.0.1:${server.address().port}/`);
}
