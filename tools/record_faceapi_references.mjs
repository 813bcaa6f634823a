// Records what face-api's own TF.js networks compute for one fixed face image, so that tests can check
// the ONNX conversions against the original implementation. Run once, by hand, when the converter or the
// npm package changes; the output is committed.
//
//   node tools/record_faceapi_references.mjs tests/fixtures/models/face_112.ppm \
//        tests/fixtures/models/face_112_upside_down.ppm > tests/fixtures/models/faceapi_reference.json
//
// The bundle's Node platform shim expects a TextEncoder from 'util', which its browser build leaves out;
// a copy of the bundle with that one reference filled in is loaded from a temporary folder.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import util from 'node:util';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const packageDir = path.join(root, 'node_modules/@vladmandic/face-api');

function readPpm(file) {
  const data = fs.readFileSync(file);
  const header = data.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(`${file}: not an 8-bit binary PPM`);
  const [, width, height] = header.map(Number);
  return { width, height, pixels: data.subarray(header[0].length, header[0].length + width * height * 3) };
}

async function loadFaceApi() {
  const source = fs.readFileSync(path.join(packageDir, 'dist/face-api.esm.js'), 'utf8');
  const patched = source.replace('this.util=AR()', 'this.util=globalThis.__nodeUtil');
  if (patched === source) throw new Error('the bundle no longer has the expected shim');
  globalThis.__nodeUtil = util;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'faceapi-'));
  const file = path.join(dir, 'face-api.mjs');
  fs.writeFileSync(file, patched);
  const faceapi = await import(pathToFileURL(file).href);
  fs.rmSync(dir, { recursive: true });
  await faceapi.tf.setBackend('cpu');
  await faceapi.tf.ready();
  return faceapi;
}

function loadNet(faceapi, net, stem) {
  const manifest = JSON.parse(fs.readFileSync(path.join(packageDir, 'model', `${stem}-weights_manifest.json`)));
  const buffers = manifest.flatMap((group) => group.paths.map((p) => fs.readFileSync(path.join(packageDir, 'model', p))));
  const data = Buffer.concat(buffers);
  const specs = manifest.flatMap((group) => group.weights);
  const weightMap = faceapi.tf.io.decodeWeights(data.buffer.slice(data.byteOffset, data.byteOffset + data.length), specs);
  net.loadFromWeightMap(weightMap);
}

const faceapi = await loadFaceApi();
loadNet(faceapi, faceapi.nets.faceLandmark68Net, 'face_landmark_68_model');
loadNet(faceapi, faceapi.nets.faceExpressionNet, 'face_expression_model');
const labels = ['neutral', 'happy', 'sad', 'angry', 'fearful', 'disgusted', 'surprised'];
const round = (v) => Number(v.toPrecision(7));

const references = [];
for (const file of process.argv.slice(2)) {
  const image = readPpm(file);
  const input = faceapi.tf.tensor3d(Float32Array.from(image.pixels), [image.height, image.width, 3]);
  const netInput = await faceapi.toNetInput(input);
  const landmarks = await faceapi.nets.faceLandmark68Net.forwardInput(netInput).data();
  const expressions = await faceapi.nets.faceExpressionNet.forwardInput(netInput).data();
  references.push({
    input: path.basename(file),
    landmarks: Array.from(landmarks, round),
    expressions: Object.fromEntries(labels.map((label, i) => [label, round(expressions[i])])),
  });
}
process.stdout.write(JSON.stringify(references, null, 1) + '\n');
