#!/usr/bin/env python3
"""Converts a face-api TF.js network (dense blocks of separable convolutions, as used by the 68-point
landmark and the expression networks) into an ONNX model that OpenCV's dnn module runs.

The weights come as one JSON manifest and binary shards. Every tensor is read in manifest order; a
tensor with a "quantization" entry is stored as one uint8 per value, meaning value * scale + min.

The ONNX model takes one RGB image of 0..255 values, NCHW [1, 3, 112, 112], and does the network's own
normalisation (pixel - mean) / 255 itself. The landmark network gives 136 values (x, y of 68 points as
fractions of the input); the classifier gives softmax probabilities, described by a JSON file beside it.

usage: convert_faceapi_model.py MANIFEST OUTPUT.onnx [--labels a,b,c --description OUTPUT.json]
"""

import argparse
import json
import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

INPUT_SIZE = 112
MEAN_RGB = (122.782, 117.001, 104.298)
DTYPE_SIZES = {"float32": 4, "int32": 4, "uint8": 1}


class ConversionError(Exception):
    pass


def read_weights(manifest_path):
    """Name -> float32 array of every tensor in the manifest, dequantised."""
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    folder = os.path.dirname(manifest_path)
    weights = {}
    for group in manifest:
        data = b"".join(open(os.path.join(folder, p), "rb").read() for p in group["paths"])
        offset = 0
        for spec in group["weights"]:
            shape = spec["shape"]
            count = int(np.prod(shape)) if shape else 1
            quant = spec.get("quantization")
            if quant is not None:
                if quant.get("dtype") != "uint8":
                    raise ConversionError(f"{spec['name']}: unsupported quantisation {quant.get('dtype')}")
                raw = np.frombuffer(data, dtype=np.uint8, count=count, offset=offset)
                values = raw.astype(np.float64) * quant["scale"] + quant["min"]
                offset += count
            else:
                if spec["dtype"] != "float32":
                    raise ConversionError(f"{spec['name']}: unsupported dtype {spec['dtype']}")
                values = np.frombuffer(data, dtype="<f4", count=count, offset=offset)
                offset += count * DTYPE_SIZES["float32"]
            weights[spec["name"]] = values.astype(np.float32).reshape(shape)
        if offset != len(data):
            raise ConversionError(f"manifest describes {offset} bytes but the shards hold {len(data)}")
    return weights


class GraphBuilder:
    def __init__(self, weights):
        self.weights = weights
        self.used = set()
        self.nodes = []
        self.initializers = []
        self.counter = 0

    def name(self, stem):
        self.counter += 1
        return f"{stem}_{self.counter}"

    def weight(self, key):
        if key not in self.weights:
            raise ConversionError(f"missing tensor {key}")
        self.used.add(key)
        return self.weights[key]

    def constant(self, stem, array):
        name = self.name(stem)
        self.initializers.append(numpy_helper.from_array(np.ascontiguousarray(array, dtype=np.float32), name))
        return name

    def node(self, op, inputs, **attributes):
        output = self.name(op.lower())
        self.nodes.append(helper.make_node(op, inputs, [output], **attributes))
        return output

    @staticmethod
    def same_pads(stride):
        # TF "same" for a 3x3 kernel: stride 1 pads one pixel all round; stride 2 on an even size pads
        # only the bottom and right.
        return [1, 1, 1, 1] if stride == 1 else [0, 0, 1, 1]

    def conv(self, x, prefix, stride):
        filters = self.weight(f"{prefix}/filters")  # HWIO
        bias = self.weight(f"{prefix}/bias")
        w = self.constant("w", filters.transpose(3, 2, 0, 1))
        b = self.constant("b", bias)
        return self.node("Conv", [x, w, b], kernel_shape=[3, 3], strides=[stride, stride],
                         pads=self.same_pads(stride))

    def separable_conv(self, x, prefix, stride):
        depthwise = self.weight(f"{prefix}/depthwise_filter")  # H, W, C, 1
        pointwise = self.weight(f"{prefix}/pointwise_filter")  # 1, 1, C, O
        bias = self.weight(f"{prefix}/bias")
        channels = depthwise.shape[2]
        if depthwise.shape[:2] != (3, 3) or depthwise.shape[3] != 1 or pointwise.shape[2] != channels:
            raise ConversionError(f"{prefix}: unexpected shapes {depthwise.shape} {pointwise.shape}")
        dw = self.constant("dw", depthwise.transpose(2, 3, 0, 1))
        y = self.node("Conv", [x, dw], kernel_shape=[3, 3], strides=[stride, stride], group=channels,
                      pads=self.same_pads(stride))
        pw = self.constant("pw", pointwise.transpose(3, 2, 0, 1))
        b = self.constant("b", bias)
        return self.node("Conv", [y, pw, b], kernel_shape=[1, 1])

    def dense_block(self, x, prefix, first):
        if first:
            out1 = self.node("Relu", [self.conv(x, f"{prefix}/conv0", 2)])
        else:
            out1 = self.node("Relu", [self.separable_conv(x, f"{prefix}/conv0", 2)])
        out2 = self.separable_conv(out1, f"{prefix}/conv1", 1)
        in3 = self.node("Relu", [self.node("Add", [out1, out2])])
        out3 = self.separable_conv(in3, f"{prefix}/conv2", 1)
        sum23 = self.node("Add", [out2, out3])
        in4 = self.node("Relu", [self.node("Add", [out1, sum23])])
        out4 = self.separable_conv(in4, f"{prefix}/conv3", 1)
        sum234 = self.node("Add", [sum23, out4])
        return self.node("Relu", [self.node("Add", [out1, sum234])])


def build_model(weights, softmax):
    g = GraphBuilder(weights)
    mean = g.constant("mean", np.array(MEAN_RGB, dtype=np.float32).reshape(1, 3, 1, 1))
    scale = g.constant("scale", np.array([1.0 / 255.0], dtype=np.float32))
    x = g.node("Mul", [g.node("Sub", ["image", mean]), scale])
    for index in range(4):
        x = g.dense_block(x, f"dense{index}", first=(index == 0))
    # Four stride-2 blocks take 112 down to 7; a 7x7 average leaves one value per channel.
    x = g.node("AveragePool", [x], kernel_shape=[7, 7], strides=[2, 2])
    x = g.node("Flatten", [x], axis=1)
    fc = g.weight("fc/weights")  # inputs x outputs
    fc_bias = g.weight("fc/bias")
    # OpenCV 4.6 imports Gemm only with a transposed constant B.
    w = g.constant("fc_w", fc.T)
    b = g.constant("fc_b", fc_bias)
    x = g.node("Gemm", [x, w, b], transB=1)
    if softmax:
        x = g.node("Softmax", [x], axis=1)
    unused = set(weights) - g.used
    if unused:
        raise ConversionError(f"tensors left unused: {sorted(unused)}")
    g.nodes[-1].output[0] = "output"
    outputs = fc.shape[1]
    graph = helper.make_graph(
        g.nodes, "faceapi",
        [helper.make_tensor_value_info("image", TensorProto.FLOAT, [1, 3, INPUT_SIZE, INPUT_SIZE])],
        [helper.make_tensor_value_info("output", TensorProto.FLOAT, [1, outputs])],
        g.initializers)
    model = helper.make_model(graph, producer_name="vocalyte-convert-faceapi",
                              opset_imports=[helper.make_opsetid("", 11)])
    model.ir_version = 6
    onnx.checker.check_model(model)
    return model, outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("manifest")
    parser.add_argument("output")
    parser.add_argument("--labels", help="comma-separated class labels; makes a classifier with softmax")
    parser.add_argument("--description", help="where to write the classifier's JSON description")
    args = parser.parse_args()

    labels = args.labels.split(",") if args.labels else None
    if labels is not None and not args.description:
        parser.error("--labels needs --description")
    try:
        weights = read_weights(args.manifest)
        model, outputs = build_model(weights, softmax=labels is not None)
        if labels is not None and len(labels) != outputs:
            raise ConversionError(f"{len(labels)} labels for {outputs} outputs")
    except (ConversionError, OSError, ValueError, KeyError) as error:
        print(f"{args.manifest}: {error}", file=sys.stderr)
        return 1

    onnx.save(model, args.output)
    if labels is not None:
        with open(args.description, "w", encoding="utf-8") as f:
            json.dump({"inputWidth": INPUT_SIZE, "inputHeight": INPUT_SIZE, "labels": labels}, f, indent=2)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
