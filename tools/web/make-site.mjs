// Assembles the site the browser host is served from: the page's own files, the WebAssembly module
// and its script, the app's icons, the asset pack as two files with their indexes (the base, and
// the pictures at twice the size, which only a dense screen fetches), the manifest, and the service
// worker stamped with the files it keeps at once, the files it keeps once fetched, and a version
// made from their bytes, so that a new build gets a cache of its own and the old one is removed.
// Usage: node make-site.mjs --page DIR --assets DIR --module velmora.js --out DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, relative } from 'node:path';

const args = {};
for (let i = 2; i < process.argv.length; i += 2)
    args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['page', 'assets', 'module', 'out'])
    if (!args[need]) throw new Error(`make-site: --${need} is missing`);

const out = args.out;
rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, 'icons'), { recursive: true });

// The pack: every file the app reads, in a fixed order, one after the other. The desktop icons
// are not the app's to read; the page and the manifest use them as files of their own.
function packFiles(dir) {
    const names = [];
    const walk = (d) => {
        for (const entry of readdirSync(d, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))) {
            const p = join(d, entry.name);
            if (entry.isDirectory()) {
                if (relative(dir, p) !== 'icons') walk(p);
            } else if (entry.isFile()) {
                names.push(relative(dir, p).split('\\').join('/'));
            }
        }
    };
    walk(dir);
    return names;
}
// Two packs: the base (every file outside 2x/) and the pictures at twice the size (2x/, the larger
// part by far), so that a screen the app never draws 2x pictures for never downloads them. Names
// stay relative to the pack's root, so both are written into the same folder.
function writePack(prefix, names) {
    const chunks = names.map((n) => readFileSync(join(args.assets, n)));
    const bin = Buffer.concat(chunks);
    const hash = createHash('sha256').update(bin).update(JSON.stringify(names)).digest('hex').slice(0, 16);
    const name = `${prefix}-${hash}.bin`;
    writeFileSync(join(out, name), bin);
    return { bin: name, bytes: bin.length, files: names.map((n, i) => [n, chunks[i].length]) };
}
const names = packFiles(args.assets);
const isTwice = (n) => n.startsWith('2x/');
const pack = writePack('pack', names.filter((n) => !isTwice(n)));
const pack2x = names.some(isTwice) ? writePack('pack2x', names.filter(isTwice)) : null;
copyFileSync(join(args.assets, 'CREDITS'), join(out, 'CREDITS.txt'));

// The module and its WebAssembly.
copyFileSync(args.module, join(out, 'velmora.js'));
copyFileSync(join(dirname(args.module), 'velmora.wasm'), join(out, 'velmora.wasm'));

// The app's icons at every size the pack has, and the drawing they come from.
const icons = [];
const hicolor = join(args.assets, 'icons', 'hicolor');
for (const size of readdirSync(hicolor).sort()) {
    const m = /^(\d+)x\d+$/.exec(size);
    if (m) {
        const name = `icons/velmora-${m[1]}.png`;
        copyFileSync(join(hicolor, size, 'apps', 'velmora.png'), join(out, name));
        icons.push({ src: name, sizes: `${m[1]}x${m[1]}`, type: 'image/png', purpose: 'any' });
    } else if (size === 'scalable') {
        copyFileSync(join(hicolor, size, 'apps', 'velmora.svg'), join(out, 'icons/velmora.svg'));
        icons.push({ src: 'icons/velmora.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' });
    }
}
icons.sort((a, b) => parseInt(a.sizes) - parseInt(b.sizes));

const manifest = {
    name: 'Velmora',
    short_name: 'Velmora',
    description: 'The basics of the Jain faith for children of four to six: the Navkar mantra, the emblems, lessons, colouring and a puja.',
    id: './',
    start_url: './',
    scope: './',
    display: 'fullscreen',
    orientation: 'landscape',
    background_color: '#000000',
    theme_color: '#000000',
    icons,
};
writeFileSync(join(out, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

// The page's own files, the service worker last: it lists all the others.
for (const f of readdirSync(args.page).sort())
    if (f !== 'sw.js') copyFileSync(join(args.page, f), join(out, f));

const sizeOf = (f) => statSync(join(out, f)).size;
const build = {
    pack,
    pack2x,
    sizes: { 'velmora.wasm': sizeOf('velmora.wasm'), 'velmora.js': sizeOf('velmora.js'), 'page.js': sizeOf('page.js') },
};
writeFileSync(join(out, 'build.json'), JSON.stringify(build) + '\n');

const listed = [];
const walk = (d) => {
    for (const entry of readdirSync(d, { withFileTypes: true })) {
        const p = join(d, entry.name);
        if (entry.isDirectory()) walk(p);
        else listed.push(relative(out, p).split('\\').join('/'));
    }
};
walk(out);
listed.sort();
const version = createHash('sha256');
for (const f of listed) version.update(f).update(readFileSync(join(out, f)));
const stamp = version.digest('hex').slice(0, 16);
// The 2x pack is in the version (it is this build's) but not kept at install: the worker keeps it
// the first time the page fetches it.
const later = pack2x ? [pack2x.bin] : [];
const sw = readFileSync(join(args.page, 'sw.js'), 'utf8')
    .replace("'__VERSION__'", JSON.stringify(stamp))
    .replace("['__FILES__']", JSON.stringify(['./', ...listed.filter((f) => !later.includes(f))]))
    .replace("['__LATER__']", JSON.stringify(later));
writeFileSync(join(out, 'sw.js'), sw);
console.log(`make-site: ${listed.length + 1} files, version ${stamp}, in ${out} (${basename(out)})`);
