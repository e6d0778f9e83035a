#!/usr/bin/env python3
"""Generates the C++ model classes of a schema file (see README.md).

    gen_models.py SCHEMA OUT_DIR --list          prints the files it would write
    gen_models.py SCHEMA OUT_DIR                 writes them (only when changed)

Each class becomes one small header with its fields and one table of field
descriptors in the schema's single .cpp; reading, writing, copying and access
by name are done by the table-driven runtime (protocol/records/model_desc.h).
"""

import os
import re
import sys

CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
    "catch", "char", "class", "compl", "concept", "const", "consteval", "constexpr", "constinit",
    "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do",
    "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not",
    "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static", "static_assert",
    "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true", "try",
    "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq",
}

SCALARS = {
    "int": ("Int", "std::int64_t"),
    "double": ("Real", "double"),
    "string": ("Text", "std::string"),
    "bool": ("Flag", "bool"),
    "datetime": ("DateTime", "DateTime"),
    "blob": ("Blob", "JsonBlobPtr"),
}


class SchemaError(Exception):
    pass


def snake(name):
    s = re.sub(r"(?<=[a-z0-9])([A-Z])", r"_\1", name)
    s = re.sub(r"(?<=[A-Z])([A-Z][a-z])", r"_\1", s)
    return s.lower()


def cpp_name(name):
    return name + "_" if name in CPP_KEYWORDS else name


class Type:
    """A parsed field type: kind, nullability and element information."""

    def __init__(self, text, schema, where):
        self.text = text
        self.nullable = text.endswith("?")
        core = text[:-1] if self.nullable else text
        self.element = None      # class name for Model and ModelList
        self.enum = None         # enum name for Enum
        m = re.fullmatch(r"list<(.+)>", core)
        if core in SCALARS:
            self.kind, self.base = SCALARS[core]
        elif m:
            inner = m.group(1).strip()
            if inner == "int":
                self.kind, self.base = "IntList", "std::vector<std::int64_t>"
            elif inner == "double":
                self.kind, self.base = "RealList", "std::vector<double>"
            elif inner == "bool":
                self.kind, self.base = "FlagList", "std::vector<bool>"
            elif inner == "string":
                self.kind, self.base = "TextList", "std::vector<std::string>"
            elif inner == "string?":
                self.kind, self.base = "NullableTextList", "std::vector<std::optional<std::string>>"
            elif re.fullmatch(r"[A-Z]\w*", inner):
                self.kind, self.element = "ModelList", inner
                self.base = "std::vector<std::shared_ptr<%s>>" % inner
            else:
                raise SchemaError("%s: unsupported list type %s" % (where, text))
        elif core == "map<int,int>":
            self.kind, self.base = "IntIntMap", "IntIntMap"
        elif core in schema.enums or core in schema.extern_enums:
            self.kind, self.enum, self.base = "Enum", core, core
        elif re.fullmatch(r"[A-Z]\w*", core):
            self.kind, self.element, self.base = "Model", core, "std::shared_ptr<%s>" % core
        else:
            raise SchemaError("%s: unknown type %s" % (where, text))

    @property
    def shared(self):
        """Kinds whose null is an empty shared pointer rather than an optional."""
        return self.kind in ("Blob", "Model")

    def storage(self, base_override=None):
        base = base_override or self.base
        if self.nullable and not self.shared:
            return "std::optional<%s>" % base
        return base

    def same_as(self, other):
        return self.text == other.text


class Field:
    def __init__(self, name, type_, default, cpp):
        self.name = name
        self.type = type_
        self.default = default
        self.cpp = cpp or cpp_name(name)


class Enum:
    def __init__(self, name, wire):
        self.name = name
        self.wire = wire   # "index" or "name"
        self.members = []


class Base:
    def __init__(self, name, header):
        self.name = name
        self.header = header
        self.fields = []


class Klass:
    def __init__(self, name, base, rows):
        self.name = name
        self.base = base          # Base or None
        self.rows = rows          # row class name or None
        self.fields = []
        self.copy_with = None     # list of (name, nullable-marker) or None
        self.stored = False       # a record of the service without a record base


class Schema:
    def __init__(self):
        self.namespace = "tavrix"
        self.header_dir = ""
        self.prefix = ""
        self.includes = []
        self.enums = {}
        self.bases = {}
        self.classes = []
        # Types declared by another schema: name -> header.
        self.extern_enums = {}
        self.extern_classes = {}

    def klass(self, name):
        for k in self.classes:
            if k.name == name:
                return k
        return None


def parse(path):
    schema = Schema()
    block = None
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    for number, raw in enumerate(lines, 1):
        where = "%s:%d" % (os.path.basename(path), number)
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if block is None:
            head = words[0]
            if head == "namespace":
                schema.namespace = words[1]
            elif head == "header_dir":
                schema.header_dir = words[1]
            elif head == "prefix":
                schema.prefix = words[1]
            elif head == "include":
                schema.includes.append(words[1])
            elif head == "extern":
                # extern enum|class NAME HEADER: a type generated from another schema.
                if len(words) != 4 or words[1] not in ("enum", "class"):
                    raise SchemaError("%s: extern enum|class NAME HEADER" % where)
                target = schema.extern_enums if words[1] == "enum" else schema.extern_classes
                target[words[2]] = words[3]
            elif head == "enum":
                opts = dict(w.split("=", 1) for w in words[2:])
                block = Enum(words[1], opts.get("wire", "index"))
                schema.enums[block.name] = block
            elif head == "base":
                block = Base(words[1], words[2])
                schema.bases[block.name] = block
            elif head == "rows":
                base = schema.bases.get(words[1])
                if base is None:
                    raise SchemaError("%s: unknown base %s" % (where, words[1]))
                block = ("rows", base)
            elif head == "class":
                base = None
                opts = {}
                rest = words[2:]
                if rest and rest[0] == ":":
                    base = schema.bases.get(rest[1])
                    if base is None:
                        raise SchemaError("%s: unknown base %s" % (where, rest[1]))
                    rest = rest[2:]
                for w in rest:
                    k, _, v = w.partition("=")
                    opts[k] = v
                block = Klass(words[1], base, opts.get("rows"))
                block.stored = "stored" in opts
                schema.classes.append(block)
            else:
                raise SchemaError("%s: unexpected %s" % (where, head))
            continue
        if words == ["end"]:
            block = None
            continue
        if isinstance(block, Enum):
            block.members.append(words[0])
        elif isinstance(block, tuple):
            k = Klass(words[0], block[1], None)
            k.fields = list(block[1].fields)
            k.copy_with = []
            schema.classes.append(k)
        elif isinstance(block, (Base, Klass)):
            if isinstance(block, Klass) and words[0] == "copyWith":
                block.copy_with = [(w.rstrip("?"), w.endswith("?")) for w in words[1:]]
                continue
            name, type_text = words[0], words[1]
            default, cpp = None, None
            rest = words[2:]
            while rest:
                if rest[0] == "=":
                    default, rest = rest[1], rest[2:]
                elif rest[0].startswith("cpp="):
                    cpp, rest = rest[0][4:], rest[1:]
                else:
                    raise SchemaError("%s: unexpected %s" % (where, rest[0]))
            block.fields.append(Field(name, Type(type_text, schema, where), default, cpp))
    if block is not None:
        raise SchemaError("%s: missing end" % os.path.basename(path))
    check(schema)
    return schema


def check(schema):
    for k in schema.classes:
        names = [f.name for f in k.fields]
        if len(set(names)) != len(names):
            raise SchemaError("%s: a field is declared twice" % k.name)
        if k.base:
            own = {f.name: f for f in k.fields}
            for bf in k.base.fields:
                f = own.get(bf.name)
                if f is None:
                    raise SchemaError("%s lacks the field %s of %s" % (k.name, bf.name, k.base.name))
                if bf.type.kind == "ModelList":
                    ok = f.type.kind == "ModelList" and f.type.nullable == bf.type.nullable
                else:
                    ok = f.type.same_as(bf.type)
                if not ok:
                    raise SchemaError("%s.%s must be %s" % (k.name, f.name, bf.type.text))
        for f in k.fields:
            if f.default is not None and (f.type.nullable or f.type.kind not in ("Int", "Text", "Flag", "Real")):
                raise SchemaError("%s.%s: defaults are for required scalars" % (k.name, f.name))
        for name, nullable in (k.copy_with or []):
            f = next((x for x in k.fields if x.name == name), None)
            if f is None or f.type.nullable != nullable:
                raise SchemaError("%s: copyWith argument %s does not match its field" % (k.name, name))


def base_field(k, name):
    if k.base:
        for f in k.base.fields:
            if f.name == name:
                return f
    return None


def header_path(schema, name):
    return "%s/%s.h" % (schema.header_dir, snake(name)) if schema.header_dir else snake(name) + ".h"


def type_header(schema, name):
    """The header of an enum or class, own or declared extern."""
    if name in schema.extern_enums:
        return schema.extern_enums[name]
    if name in schema.extern_classes:
        return schema.extern_classes[name]
    return header_path(schema, name)


def outputs(schema, schema_path):
    files = [header_path(schema, e) for e in schema.enums]
    files += [header_path(schema, k.name) for k in schema.classes]
    stem = os.path.splitext(os.path.basename(schema_path))[0]
    files.append("%s_models.cpp" % stem)
    return files


BANNER = "// Generated from %s by gen_models.py; do not edit.\n"


def enum_header(schema, e, src):
    ns = schema.namespace
    members = ", ".join(cpp_name(m) for m in e.members)
    return (BANNER % src + "#pragma once\n\n#include <cstdint>\n\n#include \"protocol/records/model_desc.h\"\n\n"
            "namespace %s {\n\n"
            "enum class %s : std::int32_t { %s };\n\n"
            "const EnumDesc& describe(%s);\n\n"
            "// The member's name (\"%s\") and its wire value.\n"
            "inline std::string_view toString(%s e) { return enumName(describe(e), static_cast<int>(e)); }\n"
            "%s\n\n"
            "}  // namespace %s\n") % (ns, e.name, members, e.name, e.members[0], e.name, enum_to_json(e), ns)


def enum_to_json(e):
    """The wire value of a member: its name for enums that travel by name, else its index."""
    if e.wire == "name":
        return "inline std::string_view toJson(%s e) { return toString(e); }" % e.name
    return "inline std::int64_t toJson(%s e) { return static_cast<std::int64_t>(e); }" % e.name


def field_storage(k, f):
    bf = base_field(k, f.name)
    if bf is not None:
        return bf.type.storage()
    return f.type.storage()


def class_header(schema, k, src):
    ns = schema.namespace
    includes = set()
    if k.base:
        includes.add(k.base.header)
        parent = k.base.name
    else:
        includes.add("protocol/records/model_desc.h")
        parent = "DescribedModel"
    for f in k.fields:
        if base_field(k, f.name):
            continue
        if f.type.kind == "Enum":
            includes.add(type_header(schema, f.type.enum))
        if f.type.kind in ("Model", "ModelList"):
            includes.add(header_path(schema, f.type.element) if schema.klass(f.type.element)
                         else schema.extern_classes.get(f.type.element,
                                                        "%s/%s.h" % (schema.header_dir, snake(f.type.element))))
    out = [BANNER % src, "#pragma once\n\n"]
    out += ["#include \"%s\"\n" % i for i in sorted(includes)]
    out.append("\nnamespace %s {\n\n" % ns)
    out.append("class %s final : public %s {\n public:\n" % (k.name, parent))
    # Named constructor arguments.
    out.append("  // One member per field, in wire order; the required ones must be given.\n")
    out.append("  struct Fields {\n")
    for f in k.fields:
        st = field_storage(k, f)
        if f.type.nullable or f.default is not None:
            init = "{}"
            if f.default is not None:
                init = "{%s}" % cpp_literal(f)
            out.append("    %s %s%s;\n" % (st, f.cpp, init))
        else:
            out.append("    Required<%s> %s;\n" % (st, f.cpp))
    out.append("  };\n")
    if k.copy_with:
        out.append("  // Arguments of copyWith; a nullable one given as std::nullopt clears the field.\n")
        out.append("  struct CopyWith {\n")
        for name, nullable in k.copy_with:
            f = next(x for x in k.fields if x.name == name)
            st = field_storage(k, f)
            if nullable:
                out.append("    CopyArg<%s> %s{};\n" % (st, f.cpp))
            else:
                out.append("    std::optional<%s> %s{};\n" % (st, f.cpp))
        out.append("  };\n")
    out.append("\n  explicit %s(Fields fields);\n" % k.name)
    out.append("  explicit %s(BlankTag) {}\n\n" % k.name)
    out.append("  static const ModelDesc& desc();\n")
    out.append("  static std::shared_ptr<%s> create(Fields fields) { return std::make_shared<%s>(std::move(fields)); }\n"
               % (k.name, k.name))
    out.append("  // Reads the wire map; throws on a missing required field or a value of the wrong kind.\n")
    out.append("  static std::shared_ptr<%s> fromJson(const Value& json);\n" % k.name)
    if k.copy_with:
        out.append("  std::shared_ptr<%s> copyWith(CopyWith args) const;\n" % k.name)
        out.append("  std::shared_ptr<%s> copyWith() const { return copyWith(CopyWith{}); }\n" % k.name)
    else:
        out.append("  std::shared_ptr<%s> copyWith() const;\n" % k.name)
    out.append("  // A copy that shares no list, row or blob with this record.\n")
    out.append("  std::shared_ptr<%s> clone() const { return copyWith(); }\n" % k.name)
    out.append("  const ModelDesc& modelDesc() const override { return desc(); }\n")
    own = [f for f in k.fields if base_field(k, f.name) is None]
    # Flags first: a byte or two each, they take the room that the base
    # leaves after its last member rather than a word of their own.
    own.sort(key=lambda f: 0 if f.type.kind == "Flag" else 1)
    if own:
        out.append("\n")
        for f in own:
            init = " = %s" % cpp_literal(f) if f.default is not None else (
                "{}" if f.type.kind in ("Int", "Real", "Flag", "Enum") and not f.type.nullable else "")
            out.append("  %s %s%s;\n" % (f.type.storage(), f.cpp, init))
    out.append("\n protected:\n  void* fieldAddress(int index) override;\n};\n\n")
    out.append("}  // namespace %s\n" % ns)
    return "".join(out)


def cpp_literal(f):
    d = f.default
    if f.type.kind == "Text":
        return d if d.startswith('"') else '"%s"' % d
    return d


def model_cpp(schema, src, stem):
    ns = schema.namespace
    includes = {header_path(schema, k.name) for k in schema.classes}
    includes |= {header_path(schema, e) for e in schema.enums}
    includes |= set(schema.includes)
    for k in schema.classes:
        for f in k.fields:
            if f.type.kind in ("Model", "ModelList") and not schema.klass(f.type.element):
                includes.add(schema.extern_classes.get(f.type.element,
                                                       "%s/%s.h" % (schema.header_dir, snake(f.type.element))))
    out = [BANNER % src]
    out += ["#include \"%s\"\n" % i for i in sorted(includes)]
    out.append("\nnamespace %s {\n" % ns)
    # Enumerations.
    for e in schema.enums.values():
        out.append("\nnamespace {\nconstexpr const char* k%sNames[] = {%s};\n" %
                   (e.name, ", ".join('"%s"' % m for m in e.members)))
        out.append("constexpr EnumDesc k%sDesc{\"%s\", k%sNames, %d, %s, &enumAccess<%s>, &enumAssign<%s>};\n}  // namespace\n"
                   % (e.name, e.name, e.name, len(e.members), "true" if e.wire == "name" else "false", e.name, e.name))
        out.append("const EnumDesc& describe(%s) { return k%sDesc; }\n" % (e.name, e.name))
    # Classes.
    for k in schema.classes:
        out.append(class_cpp(schema, k))
    # Registry.
    # Named after the schema: the generated files of several schemas may be
    # compiled together in one unit.
    registry = "".join(part.capitalize() for part in stem.split("_"))
    out.append("\nnamespace {\nconstexpr DescFn k%sModels[] = {\n" % registry)
    for k in schema.classes:
        out.append("    &%s::desc,\n" % k.name)
    out.append("};\n[[maybe_unused]] const bool k%sModelsRegistered = registerModels(k%sModels);\n}  // namespace\n"
               % (registry, registry))
    out.append("\n}  // namespace %s\n" % ns)
    return "".join(out)


def class_cpp(schema, k):
    n = k.name
    out = ["\n// %s\n" % n, "namespace {\n"]
    refs = []
    for i, f in enumerate(k.fields):
        if f.type.kind in ("Model", "ModelList"):
            elem = f.type.element
            st = field_storage(k, f)
            ops = "kModelListOps" if f.type.kind == "ModelList" else "kModelOps"
            out.append("constexpr ModelRef k%sRef%d{&%s::desc, &%s<%s>};\n" % (n, i, elem, ops, st))
            refs.append(i)
    out.append("constexpr FieldDesc k%sFields[] = {\n" % n)
    for i, f in enumerate(k.fields):
        enum = "&describeEnum<%s>" % f.type.enum if f.type.kind == "Enum" else "nullptr"
        ref = "&k%sRef%d" % (n, i) if i in refs else "nullptr"
        default = '"%s"' % f.default.strip('"') if f.default is not None else "nullptr"
        out.append("    {\"%s\", FieldKind::%s, %s, %s, %s, %s},\n"
                   % (f.name, f.type.kind, "true" if f.type.nullable else "false", enum, ref, default))
    out.append("};\n")
    rows = "&%s::desc" % k.rows if k.rows else "nullptr"
    kind = {"IDatabaseObject": "ModelRole::record", "IMetadataObject": "ModelRole::row"}.get(
        k.base.name if k.base else "", "ModelRole::stored" if k.stored else "ModelRole::plain")
    out.append("std::shared_ptr<DescribedModel> blank%s() { return std::make_shared<%s>(BlankTag{}); }\n" % (n, n))
    out.append("constexpr ModelDesc k%sDesc{\"%s\", \"%s%s\", k%sFields, %d, &blank%s, %s, %s};\n"
               % (n, n, schema.prefix, n, n, len(k.fields), n, rows, kind))
    out.append("}  // namespace\n\n")
    out.append("const ModelDesc& %s::desc() { return k%sDesc; }\n\n" % (n, n))
    # Constructor from named fields.
    out.append("%s::%s(Fields f) {\n" % (n, n))
    for f in k.fields:
        if f.type.nullable or f.default is not None:
            out.append("  %s = std::move(f.%s);\n" % (f.cpp, f.cpp))
        else:
            out.append("  %s = std::move(f.%s.value);\n" % (f.cpp, f.cpp))
    out.append("}\n\n")
    out.append("std::shared_ptr<%s> %s::fromJson(const Value& json) {\n"
               "  auto record = std::make_shared<%s>(BlankTag{});\n"
               "  readModel(*record, json);\n  return record;\n}\n\n" % (n, n, n))
    if k.copy_with:
        out.append("std::shared_ptr<%s> %s::copyWith(CopyWith args) const {\n" % (n, n))
        out.append("  auto copy = std::static_pointer_cast<%s>(copyModel(*this));\n" % n)
        # A given argument replaces the field, a value it kept unread included.
        for name, nullable in k.copy_with:
            i, f = next((i, x) for i, x in enumerate(k.fields) if x.name == name)
            if nullable:
                out.append("  if (args.%s.given()) {\n    copy->%s = std::move(args.%s).take();\n"
                           "    replaceField(*copy, %d);\n  }\n" % (f.cpp, f.cpp, f.cpp, i))
            else:
                out.append("  if (args.%s) {\n    copy->%s = std::move(*args.%s);\n"
                           "    replaceField(*copy, %d);\n  }\n" % (f.cpp, f.cpp, f.cpp, i))
        out.append("  return copy;\n}\n\n")
    else:
        out.append("std::shared_ptr<%s> %s::copyWith() const { return std::static_pointer_cast<%s>(copyModel(*this)); }\n\n"
                   % (n, n, n))
    out.append("void* %s::fieldAddress(int index) {\n  switch (index) {\n" % n)
    for i, f in enumerate(k.fields):
        out.append("    case %d: return &%s;\n" % (i, f.cpp))
    out.append("    default: return nullptr;\n  }\n}\n")
    return "".join(out)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    schema_path, out_dir = argv[1], argv[2]
    try:
        schema = parse(schema_path)
    except SchemaError as e:
        print("gen_models: %s" % e, file=sys.stderr)
        return 1
    files = outputs(schema, schema_path)
    if "--list" in argv[3:]:
        print(";".join(os.path.join(out_dir, f) for f in files))
        return 0
    src = os.path.basename(schema_path)
    stem = os.path.splitext(src)[0]
    for e in schema.enums.values():
        write_if_changed(os.path.join(out_dir, header_path(schema, e.name)), enum_header(schema, e, src))
    for k in schema.classes:
        write_if_changed(os.path.join(out_dir, header_path(schema, k.name)), class_header(schema, k, src))
    write_if_changed(os.path.join(out_dir, "%s_models.cpp" % stem), model_cpp(schema, src, stem))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
