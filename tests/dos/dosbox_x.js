// Runs a DOS batch in DOSBox-X, the WebAssembly build of the npm package "emulators", headless
// in Node: every file below ROOT is copied into the emulator's memory file system (mounted as
// C:), DOSBox-X starts with the configuration file CONF, and once the batch has written
// CONTROL/DONE.TXT every file of the emulator's file system is written back below ROOT.
//
//   node dosbox_x.js ROOT CONF CONTROL TIMEOUT_S
//
// Exit code 0 when the batch finished, 1 when it did not finish in time. The package is looked
// for in EMULATORS_DIR (its node_modules folder's parent) or beside this file.
"use strict";
const fs = require("fs");
const path = require("path");

const [root, confPath, control, timeoutText] = process.argv.slice(2);
const packageRoot = process.env.EMULATORS_DIR || __dirname;
require(path.join(packageRoot, "node_modules", "emulators"));
const emulators = globalThis.emulators;
emulators.pathPrefix = path.join(packageRoot, "node_modules", "emulators", "dist") + path.sep;

function filesBelow(folder, prefix = "") {
    let files = [];
    for (const entry of fs.readdirSync(folder, {withFileTypes: true})) {
        const relative = prefix + entry.name;
        const full = path.join(folder, entry.name);
        if (entry.isDirectory()) files = files.concat(filesBelow(full, relative + "/"));
        else files.push({path: relative, contents: new Uint8Array(fs.readFileSync(full))});
    }
    return files;
}

// Reading a file that is not there never answers: look it up in the tree instead.
function hasFile(node, parts) {
    const child = (node.nodes || []).find((n) => n.name.toUpperCase() === parts[0].toUpperCase());
    if (!child) return false;
    return parts.length === 1 ? child.nodes === null : hasFile(child, parts.slice(1));
}

async function writeBack(ci, node, prefix) {
    for (const child of node.nodes || []) {
        const relative = prefix + child.name;
        if (relative === ".jsdos") continue;  // the emulator's own configuration
        if (child.nodes !== null) {
            fs.mkdirSync(path.join(root, relative), {recursive: true});
            await writeBack(ci, child, relative + "/");
        } else {
            fs.writeFileSync(path.join(root, relative), await ci.fsReadFile(relative));
        }
    }
}

async function main() {
    const config = {dosboxConf: fs.readFileSync(confPath, "utf8"), jsdosConf: {version: "8"}};
    const ci = await emulators.dosboxXNode([config, ...filesBelow(root)]);
    ci.events().onStdout((text) => process.stdout.write(text));  // the console, for a failure report
    const deadline = Date.now() + Number(timeoutText) * 1000;
    let done = false;
    while (!done && Date.now() < deadline) {
        await new Promise((resolve) => setTimeout(resolve, 200));
        done = hasFile(await ci.fsTree(), [control, "DONE.TXT"]);
    }
    if (done) await writeBack(ci, await ci.fsTree(), "");
    await ci.exit();
    return done ? 0 : 1;
}

main().then((code) => process.exit(code), (error) => {
    console.error(error);
    process.exit(2);
});
