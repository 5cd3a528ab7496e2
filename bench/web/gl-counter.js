// Runs in the page before its own script (puppeteer's evaluateOnNewDocument): wraps every WebGL 2 context's
// calls to count, per animation frame, the work the page gives the GPU. What a phone's GPU is given does
// not depend on the machine measuring it, so these counts are the figures, not this machine's times.
//
// window.glCounts.frames: one record per animation frame (all the frame's callbacks together); calls made
// outside any animation frame (the start, event handlers) go to window.glCounts.outside.
//
// With `overdraw` every fragment shader writes 1/255 instead of its colour and every draw adds instead of
// blending, so a picture's pixels count the fragments drawn there; window.glCounts.sampleOverdraw() then
// reads, in the next frame, the multisampled court picture as it is resolved and the canvas at the frame's
// end, and resolves with the fragments per canvas pixel. The pictures are of no use to look at meanwhile.
function countWebGlWork(overdraw) {
  const gl2 = WebGL2RenderingContext.prototype;
  const original = {};
  const fresh = () => ({
    draws: 0, triangles: 0, instances: 0, clears: 0,
    programBinds: 0, textureBinds: 0, bufferBinds: 0, vertexArrayBinds: 0,
    capabilityChanges: 0, blendChanges: 0, scissors: 0, viewports: 0,
    uniformCalls: 0, uniformBytes: 0,
    bufferBytesStreamed: 0, bufferAllocations: 0, bufferBytesAllocated: 0, textureUploads: 0, textureBytes: 0,
    framebufferSwitches: 0, invalidations: 0, resolves: 0,
    blockingQueries: 0, queryNames: {},
  });
  const counts = { frames: [], outside: fresh(), overdraw };
  let now = counts.outside;
  window.glCounts = counts;

  const wrap = (name, count) => {
    const call = gl2[name];
    if (typeof call !== "function") return;
    original[name] = call;
    gl2[name] = function (...args) {
      count(args, this);
      return call.apply(this, args);
    };
  };
  const tally = (field, amount = 1) => () => (now[field] += amount);

  const trianglesOf = (mode, vertices) => {
    if (mode === gl2.TRIANGLES) return Math.floor(vertices / 3);
    if (mode === gl2.TRIANGLE_STRIP || mode === gl2.TRIANGLE_FAN) return Math.max(0, vertices - 2);
    return 0;
  };
  const draw = (mode, vertices, instances = 1) => {
    now.draws += 1;
    now.instances += instances;
    now.triangles += trianglesOf(mode, vertices) * instances;
  };
  wrap("drawArrays", ([mode, , n]) => draw(mode, n));
  wrap("drawElements", ([mode, n]) => draw(mode, n));
  wrap("drawRangeElements", ([mode, , , n]) => draw(mode, n));
  wrap("drawArraysInstanced", ([mode, , n, k]) => draw(mode, n, k));
  wrap("drawElementsInstanced", ([mode, n, , , k]) => draw(mode, n, k));
  wrap("clear", tally("clears"));

  wrap("useProgram", tally("programBinds"));
  wrap("bindTexture", tally("textureBinds"));
  wrap("bindBuffer", tally("bufferBinds"));
  wrap("bindBufferBase", tally("bufferBinds"));
  wrap("bindBufferRange", tally("bufferBinds"));
  wrap("bindVertexArray", tally("vertexArrayBinds"));
  wrap("enable", tally("capabilityChanges"));
  wrap("disable", tally("capabilityChanges"));
  for (const name of ["blendFunc", "blendFuncSeparate", "blendEquation", "blendEquationSeparate", "blendColor"])
    wrap(name, tally("blendChanges"));
  wrap("scissor", tally("scissors"));
  wrap("viewport", tally("viewports"));

  // Uniform bytes: what each call hands over (a value is 4 bytes; arrays by their length or the range given).
  const uniformSizes = { "1": 1, "2": 2, "3": 3, "4": 4, Matrix2: 4, Matrix3: 9, Matrix4: 16,
    Matrix2x3: 6, Matrix2x4: 8, Matrix3x2: 6, Matrix3x4: 12, Matrix4x2: 8, Matrix4x3: 12 };
  for (const [shape, components] of Object.entries(uniformSizes)) {
    const matrix = shape.startsWith("Matrix");
    for (const kind of matrix ? ["fv"] : ["f", "i", "ui", "fv", "iv", "uiv"]) {
      const vector = kind.endsWith("v");
      wrap(`uniform${shape}${kind}`, (args) => {
        now.uniformCalls += 1;
        if (!vector) return (now.uniformBytes += 4 * components);
        const data = args[matrix ? 2 : 1];
        const offset = args[matrix ? 3 : 2] ?? 0;
        const length = args[matrix ? 4 : 3] || (data?.length ?? components) - offset;
        now.uniformBytes += 4 * length;
      });
    }
  }

  const bytesOf = (data) => (data && typeof data === "object" && "byteLength" in data ? data.byteLength : 0);
  wrap("bufferData", ([, sizeOrData]) => {
    now.bufferAllocations += 1;
    now.bufferBytesAllocated += typeof sizeOrData === "number" ? sizeOrData : bytesOf(sizeOrData);
  });
  wrap("bufferSubData", ([, , data, offset, length]) => {
    now.bufferBytesStreamed += length || bytesOf(data) - (offset ?? 0) * (data?.BYTES_PER_ELEMENT ?? 1);
  });
  // A texture's bytes: the data handed over, or width x height (x depth) x 4 for images and sizes alone.
  const texture = (first, dimensions) => (args) => {
    now.textureUploads += 1;
    const data = args.find((a) => a && typeof a === "object" && "byteLength" in a);
    if (data) return (now.textureBytes += data.byteLength);
    const image = args.find((a) => a && typeof a === "object" && "width" in a);
    const [w, h, d] = args.slice(first, first + dimensions);
    now.textureBytes += image && typeof w !== "number" ? image.width * image.height * 4 : 4 * w * h * (d ?? 1);
  };
  wrap("texImage2D", texture(3, 2));
  wrap("texSubImage2D", texture(4, 2));
  wrap("texImage3D", texture(3, 3));
  wrap("texSubImage3D", texture(5, 3));
  wrap("compressedTexImage2D", texture(3, 2));
  wrap("compressedTexSubImage2D", texture(4, 2));
  wrap("copyTexImage2D", texture(5, 2));
  wrap("copyTexSubImage2D", texture(6, 2));

  let drawFramebuffer = null;
  let readFramebuffer = null;
  wrap("bindFramebuffer", ([target, framebuffer]) => {
    now.framebufferSwitches += 1;
    if (target !== gl2.READ_FRAMEBUFFER) drawFramebuffer = framebuffer;
    if (target !== gl2.DRAW_FRAMEBUFFER) readFramebuffer = framebuffer;
  });
  wrap("invalidateFramebuffer", tally("invalidations"));
  wrap("invalidateSubFramebuffer", tally("invalidations"));
  wrap("blitFramebuffer", tally("resolves"));

  // Calls that wait for the GPU process to answer (each a round trip, and in some browsers a flush).
  const query = (name) => () => {
    now.blockingQueries += 1;
    now.queryNames[name] = (now.queryNames[name] ?? 0) + 1;
  };
  for (const name of ["getParameter", "getError", "getUniformLocation", "getAttribLocation", "getUniformBlockIndex",
    "getProgramParameter", "getShaderParameter", "getProgramInfoLog", "getShaderInfoLog", "getActiveUniform",
    "getActiveAttrib", "getActiveUniforms", "checkFramebufferStatus", "readPixels", "getBufferSubData",
    "getQueryParameter", "getSyncParameter", "clientWaitSync", "finish", "getFramebufferAttachmentParameter",
    "getRenderbufferParameter", "getTexParameter", "getIndexedParameter", "isContextLost"])
    wrap(name, query(name));

  // Frames: every callback of one animation frame adds to that frame's record.
  const request = window.requestAnimationFrame.bind(window);
  const byTime = new Map();
  const recordOf = (time) => {
    let record = byTime.get(time);
    if (!record) {
      record = fresh();
      byTime.set(time, record);
      counts.frames.push(record);
      if (byTime.size > 4) byTime.delete(byTime.keys().next().value);
    }
    return record;
  };
  let sampling = false; // overdraw is being measured in this frame
  let courtFragments = 0;
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      const record = recordOf(time);
      if (counts.measuringOverdraw && record.overdraw === undefined && !sampling) {
        sampling = true;
        courtFragments = 0;
      }
      const before = now;
      now = record;
      try {
        callback(time);
      } finally {
        now = before;
      }
    });
  counts.clear = () => (counts.frames.length = 0);

  if (!overdraw) return;

  // Counting fragments: each fragment adds 1/255 to its pixel's red, whatever the page asked for.
  const types = new WeakMap();
  const createShader = gl2.createShader;
  gl2.createShader = function (type) {
    const shader = createShader.call(this, type);
    types.set(shader, type);
    return shader;
  };
  const shaderSource = gl2.shaderSource;
  gl2.shaderSource = function (shader, source) {
    if (types.get(shader) === gl2.FRAGMENT_SHADER) {
      const output = source.match(/\bout\s+(?:(?:lowp|mediump|highp)\s+)?vec4\s+(\w+)\s*;/)?.[1];
      if (output)
        source = source.replace(/\bvoid\s+main\s*\(\s*(?:void)?\s*\)/, "void countedMain()") +
          `\nvoid main() { countedMain(); ${output} = vec4(1.0 / 255.0, 0.0, 0.0, 0.0); }\n`;
    }
    return shaderSource.call(this, shader, source);
  };
  const additive = (gl) => {
    original.enable.call(gl, gl.BLEND);
    original.blendEquationSeparate.call(gl, gl.FUNC_ADD, gl.FUNC_ADD);
    original.blendFuncSeparate.call(gl, gl.ONE, gl.ONE, gl.ONE, gl.ONE);
  };
  for (const name of ["drawArrays", "drawElements", "drawRangeElements", "drawArraysInstanced", "drawElementsInstanced"]) {
    const call = gl2[name];
    gl2[name] = function (...args) {
      additive(this);
      return call.apply(this, args);
    };
  }
  const clearColor = gl2.clearColor;
  gl2.clearColor = function () {
    return clearColor.call(this, 0, 0, 0, 0);
  };
  // The red channel's sum over a framebuffer's rectangle, in fragments (255 or more in a pixel saturates).
  const sumRed = (gl, width, height) => {
    const pixels = new Uint8Array(width * height * 4);
    original.readPixels.call(gl, 0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    let sum = 0;
    for (let i = 0; i < pixels.length; i += 4) sum += pixels[i];
    return sum;
  };
  // After a resolve the picture's fragments are in the resolved framebuffer, averaged over its samples.
  const blit = gl2.blitFramebuffer;
  gl2.blitFramebuffer = function (...args) {
    const result = blit.apply(this, args);
    if (sampling) {
      const [, , , , x0, y0, x1, y1] = args;
      original.bindFramebuffer.call(this, this.READ_FRAMEBUFFER, drawFramebuffer);
      courtFragments += sumRed(this, x1 - x0, y1 - y0);
      original.bindFramebuffer.call(this, this.READ_FRAMEBUFFER, readFramebuffer);
    }
    return result;
  };
  // The canvas is read after the game's callback of the same animation frame (the reader asks for its next
  // frame after the game has asked for its own), in the same task: the drawing buffer is not kept.
  const readCanvas = (time) => {
    if (sampling) {
      const gl = document.getElementById("canvas").getContext("webgl2");
      original.bindFramebuffer.call(gl, gl.READ_FRAMEBUFFER, null);
      const canvasPixels = gl.drawingBufferWidth * gl.drawingBufferHeight;
      const onCanvas = sumRed(gl, gl.drawingBufferWidth, gl.drawingBufferHeight);
      original.bindFramebuffer.call(gl, gl.READ_FRAMEBUFFER, readFramebuffer);
      const record = recordOf(time);
      record.overdraw = (onCanvas + courtFragments) / canvasPixels;
      record.overdrawCourt = courtFragments / canvasPixels;
      sampling = false;
    }
    if (counts.measuringOverdraw) request(readCanvas);
  };
  counts.measureOverdraw = (on) => {
    const was = counts.measuringOverdraw;
    counts.measuringOverdraw = on;
    if (on && !was) request(readCanvas);
  };
}
