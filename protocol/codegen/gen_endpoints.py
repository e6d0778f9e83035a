#!/usr/bin/env python3
"""Generates the endpoint stubs of the service client from an endpoint file.

    gen_endpoints.py ENDPOINTS OUT_DIR --list     prints the files it would write
    gen_endpoints.py ENDPOINTS OUT_DIR            writes them (only when changed)

For each endpoint it writes protocol/client/endpoint_<name>.h with one method
per operation; the operations are defined in a few .cpp files; and
protocol/client/client_endpoints.h holds one field per endpoint. See the
header of protocol/schema/endpoints.schema for the format.
"""

import json
import os
import re
import sys

from gen_models import SchemaError, snake, write_if_changed

KEYWORDS = {"delete", "export", "import", "new", "default", "operator", "register", "union", "volatile"}
SOURCE_FILES = 4


def cpp_name(name):
    return name + "_" if name in KEYWORDS else name


class Spec:
    def __init__(self):
        self.records = set()
        self.enums = set()
        self.endpoints = []


class Type:
    """A parameter or result type."""

    def __init__(self, text, spec, where):
        self.text = text
        self.nullable = text.endswith("?")
        core = text[:-1] if self.nullable else text
        self.core = core
        self.list = None
        self.models = set()
        self.enums = set()
        m = re.fullmatch(r"list<(.+)>", core)
        if m:
            self.list = Type(m.group(1), spec, where)
            self.models |= self.list.models
            self.enums |= self.list.enums
        elif core in ("int", "double", "bool", "string", "datetime", "blob", "bytes", "any", "map<string,string>"):
            pass
        elif core in spec.enums:
            self.enums.add(core)
        elif re.fullmatch(r"[A-Z]\w*", core):
            self.models.add(core)
        else:
            raise SchemaError("%s: unknown type %s" % (where, text))

    def wire(self):
        """The Wire<T> argument that decodes it."""
        c = self.core
        if self.list:
            base = "std::vector<%s>" % self.list.wire()
        elif c == "int":
            base = "std::int64_t"
        elif c == "double":
            base = "double"
        elif c == "bool":
            base = "bool"
        elif c == "string":
            base = "std::string"
        elif c == "datetime":
            base = "DateTime"
        elif c == "bytes":
            base = "ByteData"
        elif c == "any":
            return "AnyValue"
        elif c == "map<string,string>":
            base = "std::map<std::string, std::string>"
        elif c == "blob":
            return "Nullable<JsonBlob>" if self.nullable else "std::shared_ptr<JsonBlob>"
        elif c in self.enums:
            base = c
        else:
            return ("Nullable<%s>" if self.nullable else "std::shared_ptr<%s>") % c
        return "std::optional<%s>" % base if self.nullable else base

    def result(self):
        """The C++ type that Wire<wire()> decodes to."""
        c = self.core
        if c == "any":
            return "Value"
        if c == "blob":
            return "JsonBlobPtr"
        if self.list:
            base = "std::vector<%s>" % self.list.result()
        elif c in ("int", "double", "bool", "string", "datetime", "bytes", "map<string,string>") or c in self.enums:
            base = self.wire()
            if self.nullable:
                return base
            return base
        else:
            return "std::shared_ptr<%s>" % c
        return "std::optional<%s>" % base if self.nullable else base

    def param(self):
        """The C++ parameter type."""
        c = self.core
        if self.list:
            inner = {"int": "std::int64_t", "string": "std::string", "blob": "JsonBlobPtr"}.get(
                self.list.core, "std::shared_ptr<%s>" % self.list.core)
            base = "std::vector<%s>" % inner
        elif c == "int":
            base = "std::int64_t"
        elif c == "double":
            base = "double"
        elif c == "bool":
            base = "bool"
        elif c == "string":
            base = "std::string"
        elif c == "datetime":
            base = "DateTime"
        elif c == "blob":
            return "const JsonBlobPtr&"
        elif c in self.enums:
            base = c
        else:
            return "const std::shared_ptr<%s>&" % c
        if self.nullable:
            return "const std::optional<%s>&" % base
        if base in ("std::int64_t", "double", "bool") or c in self.enums:
            return base
        return "const %s&" % base


class Param:
    def __init__(self, name, type_, fixed):
        self.name = name
        self.type = type_
        self.fixed = fixed  # JSON text or None


class Operation:
    def __init__(self, name, result, stream, params):
        self.name = name
        self.result = result    # Type or None (void)
        self.stream = stream
        self.params = params


class Endpoint:
    def __init__(self, wire, notifications):
        self.wire = wire
        self.cls = "Endpoint" + wire[0].upper() + wire[1:]
        self.notifications = notifications
        self.operations = []

    def models(self):
        out, enums = set(), set()
        for op in self.operations:
            for t in [op.result] + [p.type for p in op.params if p.type]:
                if t:
                    out |= t.models
                    enums |= t.enums
        return out, enums


def parse(path):
    spec = Spec()
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    for number, raw in enumerate(lines, 1):
        where = "%s:%d" % (os.path.basename(path), number)
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        words = line.split()
        if not raw.startswith(" "):
            head = words[0]
            if head == "records":
                spec.records |= set(words[1:])
            elif head == "enums":
                spec.enums |= set(words[1:])
            elif head == "endpoint":
                current = Endpoint(words[1], "notifications" in words[2:])
                if any(e.wire == current.wire for e in spec.endpoints):
                    raise SchemaError("%s: endpoint %s declared twice" % (where, current.wire))
                spec.endpoints.append(current)
            else:
                raise SchemaError("%s: unexpected %s" % (where, head))
            continue
        if current is None:
            raise SchemaError("%s: operation outside an endpoint" % where)
        name, result_text = words[0], words[1]
        stream = False
        m = re.fullmatch(r"stream<(.+)>", result_text)
        if m:
            stream, result_text = True, m.group(1)
        result = None if result_text == "void" else Type(result_text, spec, where)
        params = []
        for w in words[2:]:
            if "=" in w:
                pname, value = w.split("=", 1)
                json.loads(value)  # must be a JSON literal
                params.append(Param(pname, None, value))
            else:
                pname, _, ptype = w.partition(":")
                if not ptype:
                    raise SchemaError("%s: parameter %s has no type" % (where, w))
                params.append(Param(pname, Type(ptype, spec, where), None))
        names = [p.name for p in params]
        if len(set(names)) != len(names):
            raise SchemaError("%s: a parameter is named twice in %s" % (where, name))
        if any(op.name == name for op in current.operations):
            raise SchemaError("%s: operation %s declared twice" % (where, name))
        current.operations.append(Operation(name, result, stream, params))
    return spec


def header_of(spec, name):
    folder = "protocol/records" if name in spec.records else "protocol/messages"
    return "%s/%s.h" % (folder, snake(name))


def enum_header(name):
    return "protocol/records/%s.h" % snake(name)


BANNER = "// Generated from %s by gen_endpoints.py; do not edit.\n"


def result_type(op):
    if op.result is None:
        return "void"
    # The C++ result of Wire<T>.
    return "typename Wire<%s>::Result" % op.result.wire()


def is_text_table(op):
    """A result that is a table of texts also comes as its JSON text, unread,
    for a reader that streams a large table into a form of its own."""
    r = op.result
    return (not op.stream and r is not None and r.list is not None and r.list.list is not None
            and r.list.list.core == "string")


def signature(op, cls=None, as_text=False):
    params = [p for p in op.params if p.fixed is None]
    # Trailing nullable parameters may be left out.
    parts = []
    optional_tail = True
    for p in reversed(params):
        text = "%s %s" % (p.type.param(), p.name)
        if cls is None and optional_tail and p.type.nullable and p.type.core != "blob" and not p.type.models:
            text += " = std::nullopt"
        else:
            optional_tail = False
        parts.insert(0, text)
    if as_text:
        ret = "engine::async::Future<std::string>"
    elif op.stream:
        ret = "engine::async::Stream<%s>" % op.result.result()
    elif op.result is None:
        ret = "engine::async::Future<void>"
    else:
        ret = "engine::async::Future<%s>" % op.result.result()
    name = cpp_name(op.name) + ("Text" if as_text else "")
    if cls:
        name = "%s::%s" % (cls, name)
    return "%s %s(%s)" % (ret, name, ", ".join(parts))


def endpoint_header(spec, e, src):
    models, enums = e.models()
    out = [BANNER % src, "#pragma once\n\n"]
    out.append("#include <cstdint>\n#include <map>\n#include <memory>\n#include <optional>\n#include <string>\n"
               "#include <string_view>\n#include <vector>\n\n")
    out.append("#include \"engine/async/future.h\"\n#include \"engine/async/stream.h\"\n"
               "#include \"engine/rpc/endpoint_ref.h\"\n#include \"protocol/client/wire_codec.h\"\n")
    for en in sorted(enums):
        out.append("#include \"%s\"\n" % enum_header(en))
    out.append("\nnamespace tavrix {\n\n")
    for m in sorted(models):
        out.append("class %s;\n" % m)
    if models:
        out.append("\n")
    out.append("// The service endpoint \"%s\".\n" % e.wire)
    out.append("class %s final : public engine::rpc::EndpointRef {\n public:\n" % e.cls)
    out.append("  using EndpointRef::EndpointRef;\n\n")
    out.append("  std::string_view name() const override { return \"%s\"; }\n" % e.wire)
    for op in e.operations:
        fixed = ["%s %s" % (p.name, p.fixed) for p in op.params if p.fixed is not None]
        if fixed:
            out.append("  // Sends %s.\n" % ", ".join(fixed))
        out.append("  %s;\n" % signature(op))
        if is_text_table(op):
            out.append("  // The same answer as its JSON text, unread.\n")
            out.append("  %s;\n" % signature(op, as_text=True))
    if e.notifications:
        out.append("  // The endpoint's push messages.\n")
        out.append("  engine::async::Stream<ModelPtr> notifications();\n")
    out.append("};\n\n}  // namespace tavrix\n")
    return "".join(out)


def cpp_literal_json(value):
    v = json.loads(value)
    if v is None:
        return "nullptr"
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return "std::int64_t{%d}" % v
    if isinstance(v, str):
        return json.dumps(v)
    raise SchemaError("unsupported fixed value %s" % value)


PLAIN_TEXT = re.compile(r'[ !#-\[\]-~]*')


def fixed_text(value):
    """The JSON text that the library writes for a fixed value, or None when
    it is not one of the plain values written without a tree."""
    v = json.loads(value)
    if v is None:
        return "null"
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, str) and PLAIN_TEXT.fullmatch(v):
        return '"%s"' % v
    return None


def written_arguments(op):
    """For a stream whose arguments are all numbers, booleans (or their
    nulls), lists of numbers and plain fixed values: the pieces of their map's
    text, constant texts and parameter names in turn; else None (the arguments
    go as a tree)."""
    if not op.stream:
        return None
    pieces = []
    text = "{"
    for i, p in enumerate(op.params):
        text += ("," if i else "") + '"%s":' % p.name
        if p.fixed is not None:
            fixed = fixed_text(p.fixed)
            if fixed is None:
                return None
            text += fixed
        elif p.type.list is None and p.type.core in ("int", "bool"):
            pieces += [text, p]
            text = ""
        elif (p.type.list is not None and not p.type.nullable and p.type.list.list is None
              and p.type.list.core == "int" and not p.type.list.nullable):
            pieces += [text, p]
            text = ""
        else:
            return None
    pieces.append(text + "}")
    return pieces


def written_operation_cpp(e, op, pieces):
    out = ["%s {\n" % signature(op, e.cls)]
    constant = sum(len(p) for p in pieces if isinstance(p, str))
    params = sum(1 for p in pieces if not isinstance(p, str))
    # Room for the text with the longest numbers, and for the endpoint's and
    # the method's names that the opening puts after it.
    out.append("  engine::rpc::WrittenArguments args;\n")
    out.append("  args.json.reserve(%d);\n" % (constant + 20 * params + len(e.wire) + len(op.name)))
    for piece in pieces:
        if isinstance(piece, str):
            out.append("  args.json += %s;\n" % json.dumps(piece))
        else:
            out.append("  appendWireArg(args.json, %s);\n" % piece.name)
    w = op.result.wire()
    out.append("  return caller().stream<Wire<%s>::Result>(this->name(), \"%s\", std::move(args), streamElements<%s>());\n"
               % (w, op.name, w))
    out.append("}\n\n")
    return "".join(out)


def operation_cpp(e, op, text=False):
    pieces = None if text else written_arguments(op)
    if pieces is not None:
        return written_operation_cpp(e, op, pieces)
    out = ["%s {\n" % signature(op, e.cls, text)]
    out.append("  Json args = Json::object();\n")
    for p in op.params:
        if p.fixed is not None:
            out.append("  args[\"%s\"] = %s;\n" % (p.name, cpp_literal_json(p.fixed)))
        else:
            out.append("  args[\"%s\"] = wireArg(%s);\n" % (p.name, p.name))
    if text:
        out.append("  return caller().callText(this->name(), \"%s\", args);\n" % op.name)
    elif op.stream:
        w = op.result.wire()
        out.append("  return caller().stream<Wire<%s>::Result>(this->name(), \"%s\", args, streamElements<%s>());\n"
                   % (w, op.name, w))
    elif op.result is None:
        out.append("  return caller().callVoid(this->name(), \"%s\", args);\n" % op.name)
    else:
        w = op.result.wire()
        # The decoder goes in as a pointer to WireText's function, one type for
        # every method of a result type, so that the call's completion is
        # compiled once a result type rather than once a method.
        out.append("  return caller().callReading<Wire<%s>::Result>(this->name(), \"%s\", args, &WireText<%s>::decode);\n"
                   % (w, op.name, w))
    out.append("}\n\n")
    return "".join(out)


def sources(spec, src):
    chunks = [[] for _ in range(SOURCE_FILES)]
    for i, e in enumerate(spec.endpoints):
        chunks[i % SOURCE_FILES].append(e)
    files = []
    for i, chunk in enumerate(chunks):
        includes = set()
        for e in chunk:
            includes.add("protocol/client/endpoint_%s.h" % snake(e.wire))
            models, enums = e.models()
            includes |= {header_of(spec, m) for m in models}
        out = [BANNER % src]
        out.append("#include <nlohmann/json.hpp>\n\n")
        out += ["#include \"%s\"\n" % h for h in sorted(includes)]
        out.append("#include \"engine/rpc/rpc_client.h\"\n#include \"protocol/client/wire_args.h\"\n"
                   "#include \"protocol/client/wire_text.h\"\n")
        out.append("\nnamespace tavrix {\n\nusing Json = nlohmann::ordered_json;\n\n")
        for e in chunk:
            for op in e.operations:
                out.append(operation_cpp(e, op))
                if is_text_table(op):
                    out.append(operation_cpp(e, op, text=True))
            if e.notifications:
                out.append("engine::async::Stream<ModelPtr> %s::notifications() {\n"
                           "  return caller().stream<ModelPtr>(name(), \"notifications\", Json::object(), streamElements<ModelPtr>());\n"
                           "}\n\n" % e.cls)
        out.append("}  // namespace tavrix\n")
        files.append(("protocol/client/endpoints_%d.cpp" % (i + 1), "".join(out)))
    return files


def client_endpoints(spec, src):
    out = [BANNER % src, "#pragma once\n\n"]
    out += ["#include \"protocol/client/endpoint_%s.h\"\n" % snake(e.wire) for e in spec.endpoints]
    out.append("\nnamespace tavrix {\n\n")
    out.append("// One object per service endpoint, named as the endpoint.\n")
    out.append("struct ClientEndpoints {\n")
    out.append("  explicit ClientEndpoints(engine::rpc::RpcClient& caller)\n      : ")
    out.append(",\n        ".join("%s(caller)" % e.wire for e in spec.endpoints))
    out.append(" {}\n\n")
    for e in spec.endpoints:
        out.append("  %s %s;\n" % (e.cls, e.wire))
    out.append("};\n\n")
    out.append("// Every endpoint's wire name, in declaration order, and those with push messages.\n")
    out.append("inline constexpr std::string_view kEndpointNames[] = {\n")
    out += ["    \"%s\",\n" % e.wire for e in spec.endpoints]
    out.append("};\ninline constexpr std::string_view kNotificationEndpoints[] = {\n")
    out += ["    \"%s\",\n" % e.wire for e in spec.endpoints if e.notifications]
    out.append("};\n\n}  // namespace tavrix\n")
    return "".join(out)


def outputs(spec, src):
    files = [("protocol/client/endpoint_%s.h" % snake(e.wire), lambda e=e: endpoint_header(spec, e, src))
             for e in spec.endpoints]
    files.append(("protocol/client/client_endpoints.h", lambda: client_endpoints(spec, src)))
    for name, text in sources(spec, src):
        files.append((name, lambda text=text: text))
    return files


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    path, out_dir = argv[1], argv[2]
    try:
        spec = parse(path)
        files = outputs(spec, os.path.basename(path))
        if "--list" in argv[3:]:
            print(";".join(os.path.join(out_dir, name) for name, _ in files))
            return 0
        for name, make in files:
            write_if_changed(os.path.join(out_dir, name), make())
    except SchemaError as e:
        print("gen_endpoints: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
