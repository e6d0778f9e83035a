/*
 * Keeps one table of settings forms, built on first use, and answers lookups, checks, schema
 * fragments and field definitions from it. Each entry pairs a list of fields with plain function
 * pointers, so the public methods mostly dispatch to the helpers above the table. Those helpers
 * read settings leniently: a number that is missing or does not parse reads as 0, and the checks
 * and fragments in turn treat a bound of 0 largely as "not set". Settings pass through an entry's
 * normalise hook when a form opens and its finish hook when they are read back, while checks and
 * fragments leave them unchanged.
 */
#include "metadata/forms/zq_metadata_form_rules.h"

#include <algorithm>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/text/text.h"
#include "metadata/forms/zq_metadata_form_texts.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

using Field = ZQMetadataFormField;
using Own = ZQMetadataFormField::Own;
using T = ZQMetadataFormTexts;

// ---- Reading settings ----

Value at(const JsonObjectV2& s, std::string_view key) { return s.getField(key); }
// Only a real boolean counts. A text "true" or a number 1 reads as false, so check box fields have
// to store booleans.
bool isTrue(const JsonObjectV2& s, std::string_view key) {
  const Value v = at(s, key);
  return v.isBool() && v.asBool();
}
bool isEmptyText(const Value& v) { return v.isString() && v.toString().empty(); }
// The value's text read as a whole number; 0 when absent, null or no whole number.
std::int64_t readInt(const JsonObjectV2& s, std::string_view key) {
  // The value goes through its text, so the number 5 and the text "5" read alike. Callers cannot
  // tell a stored 0 from an unset value, which is why a limit of 0 means no limit in the checks.
  const Value v = at(s, key);
  return v.isNull() ? 0 : parseIntStrict(v.toString()).value_or(0);
}
double readReal(const JsonObjectV2& s, std::string_view key) {
  const Value v = at(s, key);
  return v.isNull() ? 0.0 : parseDoubleStrict(v.toString()).value_or(0.0);
}
// Only null is replaced by `absent`; an empty text comes back empty, so callers that want to treat
// both as unset must test for both.
std::string readText(const JsonObjectV2& s, std::string_view key, std::string_view absent) {
  const Value v = at(s, key);
  return v.isNull() ? std::string(absent) : v.toString();
}

// JSON Schema takes one type name or a list of them: "integer" alone, or ["integer", "null"] when
// an empty value is allowed.
Value typeOf(std::string_view type, bool orNull) {
  if (!orNull) return Value(type);
  return Value::list({Value(type), Value("null")});
}
JsonObjectPtr object(std::initializer_list<std::pair<std::string, Value>> entries) {
  auto out = JsonObjectV2::create();
  for (const auto& [key, value] : entries) out->set(key, value);
  return out;
}
// The path is a JSON pointer to the field at fault: a slash and the settings key, such as
// "/defaultValue".
std::shared_ptr<TavrixValidationError> error(std::string path, std::string message) {
  return TavrixValidationError::create({.instancePath = std::move(path), .message = std::move(message)});
}

// ---- Normalisations ----

// A bound stored as text becomes the number it spells (0 when none).
template <bool Real>
void numberBounds(JsonObjectV2& s, std::initializer_list<std::string_view> keys) {
  // "12" becomes 12, while "" and "abc" become 0. Values that are not text stay as they are, so an
  // absent bound is not added and a second run changes nothing.
  for (auto key : keys) {
    const Value v = s.getField(key);
    if (!v.isString()) continue;
    const std::string text = v.toString().empty() ? "0" : v.toString();
    if constexpr (Real) {
      s.set(key, Value(parseDoubleStrict(text).value_or(0.0)));
    } else {
      s.set(key, Value(parseIntStrict(text).value_or(0)));
    }
  }
}
void integerBounds(JsonObjectV2& s) { numberBounds<false>(s, {"minimumValue", "maximumValue"}); }
void realBounds(JsonObjectV2& s) { numberBounds<true>(s, {"minimumValue", "maximumValue"}); }
void lengthBounds(JsonObjectV2& s) { numberBounds<false>(s, {"minimumLength", "maximumLength"}); }

// ---- Checks ----

template <bool Real>
ZQMetadataFormErrors numberChecks(const T& texts, const JsonObjectV2& s) {
  using N = std::conditional_t<Real, double, std::int64_t>;
  auto read = [&](std::string_view key) -> N {
    if constexpr (Real) return readReal(s, key); else return readInt(s, key);
  };
  auto text = [](N n) { return Value(n).toString(); };
  const bool exMin = isTrue(s, "exclusiveMinimumValue");
  const bool exMax = isTrue(s, "exclusiveMaximumValue");
  const N def = read("defaultValue"), min = read("minimumValue"), max = read("maximumValue");
  // Since 0 doubles as "not set", two bounds of 0 switch off every check below.
  const bool anyBound = min != 0 || max != 0;
  ZQMetadataFormErrors out;
  // The error lands on the minimum and quotes the maximum: minimum 10 with maximum 5 reports
  // "/minimumValue" against 5. Minimum 5 with maximum 0 passes, as there is no upper bound.
  if (max != 0 && max < min) out.push_back(error("/minimumValue", texts.numberSmallerThan(text(max))));
  // An exclusive bound refuses the bound itself: minimum 0, maximum 10 and default 0 give an error
  // here, whereas the inclusive test further down lets 0 through. The two tests exclude each other
  // through exMin, so a default gets at most one error for its lower bound.
  if (exMin && def <= min && anyBound) out.push_back(error("/defaultValue", texts.numberLargerThan(text(min))));
  if (exMax && def >= max && anyBound) out.push_back(error("/defaultValue", texts.numberSmallerThan(text(max))));
  // The real-number forms check a bound whenever either is set.
  if (!exMin && def < min && (Real ? anyBound : min != 0)) {
    out.push_back(error("/defaultValue", texts.numberLargerThan(text(min))));
  }
  if (!exMax && def > max && (Real ? anyBound : max != 0)) {
    out.push_back(error("/defaultValue", texts.numberSmallerThan(text(max))));
  }
  return out;
}

// An empty default is never measured, so a form can demand a minimum length and still have no
// default. A maximum of 0 means no upper limit.
ZQMetadataFormErrors textChecks(const T& texts, const JsonObjectV2& s) {
  const auto min = readInt(s, "minimumLength"), max = readInt(s, "maximumLength");
  const std::string def = readText(s, "defaultValue", "");
  const auto length = static_cast<std::int64_t>(text::length(def));
  ZQMetadataFormErrors out;
  if (max != 0 && min > max) out.push_back(error("/minimumLength", texts.numberSmallerThan(std::to_string(max))));
  if (min > 0 && !def.empty() && length < min) {
    out.push_back(error("/defaultValue", texts.textOfMinimal(std::to_string(min))));
  }
  if (max > 0 && !def.empty() && length > max) {
    // The message says "shorter than", so it needs the first length that is refused: with maximum
    // 5, a default of length 6 is told to be shorter than 6, because length 5 is still allowed.
    out.push_back(error("/defaultValue", texts.textShorterThan(std::to_string(max + 1))));
  }
  return out;
}

// "--" stands for no selection, and null is read as "--" too, so null, blank text and "--" all
// count as unset. The fields are tested independently, so both errors can appear, the default's
// first.
ZQMetadataFormErrors workflowChecks(const T& texts, const JsonObjectV2& s) {
  auto unset = [&](std::string_view key) {
    const std::string v = readText(s, key, "--");
    return StringExtension::isBlank(v) || v == "--";
  };
  ZQMetadataFormErrors out;
  if (unset("defaultValue")) out.push_back(error("/defaultValue", std::string(texts.selectSomethingFirst())));
  if (unset("script")) out.push_back(error("/script", std::string(texts.enterSomethingFirst())));
  return out;
}

// ---- Last touches of the settings read back ----

void jsonDefault(JsonObjectV2& s) {
  // Turns a default typed as JSON text into a real object. Only text that starts with a brace
  // after trimming qualifies; an array, a number or ordinary words remain text.
  const Value v = s.getField("defaultValue");
  if (!v.isString()) return;
  const std::string text = StringExtension::trimAll(v.toString());
  if (text.empty() || text.front() != '{') return;
  auto parsed = JsonObjectV2::fromJsonString(text);
  // An object text that does not parse comes back empty: keep the text.
  if (parsed->isMapWrapper() && (parsed->isNotEmpty() || text.find_first_not_of("{} \t\r\n") == std::string::npos)) {
    // "{}" parses to an empty object and is stored as one, because it holds nothing but braces and
    // white space. A text like "{abc" that comes back empty has other characters in it, so it is
    // kept as typed and the user's input is not lost.
    s.set("defaultValue", Value(parsed));
  }
}

// Packs workflow and script into one default: " approve " with script "run" becomes "approve,run".
// Without a workflow nothing changes. The script entry stays in the settings, so this must run
// once per set read back; a second run would append the script again.
void workflowDefault(JsonObjectV2& s) {
  const std::string workflow = readText(s, "defaultValue", "");
  if (workflow.empty()) return;
  std::string joined = StringExtension::trimAll(workflow);
  const std::string script = readText(s, "script", "");
  if (!script.empty()) joined += "," + script;
  s.set("defaultValue", Value(joined));
}

// ---- Fragments ----

template <bool Real>
JsonObjectPtr numberFragment(const JsonObjectV2& s) {
  // Both reads return a number whatever the settings hold, so the fragment never carries a bound
  // or default as text.
  auto read = [&](std::string_view key) -> Value {
    if constexpr (Real) return Value(readReal(s, key)); else return Value(readInt(s, key));
  };
  auto out = object({{"type", typeOf(Real ? "number" : "integer", isTrue(s, "emptyAllowed"))}});
  auto bound = [&](std::string_view key, const char* name, std::string_view exclusiveKey, const char* exclusive) {
    // Only an empty text leaves a bound out. An absent one reads as 0 and is written, and the
    // clean-up below then decides whether it stays.
    if (isEmptyText(at(s, key))) return;
    out->set(name, read(key));
    if (!isEmptyText(at(s, exclusiveKey))) out->set(exclusive, at(s, exclusiveKey));
  };
  bound("minimumValue", "minimum", "exclusiveMinimumValue", "exclusiveMinimum");
  bound("maximumValue", "maximum", "exclusiveMaximumValue", "exclusiveMaximum");
  // The default is always present, as 0 when the settings give none.
  out->set("default", read("defaultValue"));
  out->set("additionalProperties", Value(false));
  if (out->containsKey("minimum") && out->containsKey("maximum")) {
    const double min = readReal(s, "minimumValue"), max = readReal(s, "maximumValue");
    // The comparison must use the numbers that were written to the fragment. For integers that
    // means reading through readInt again, where a bound that is not a whole number counts as 0.
    const double minimum = Real ? min : static_cast<double>(readInt(s, "minimumValue"));
    const double maximum = Real ? max : static_cast<double>(readInt(s, "maximumValue"));
    // Two zero bounds mean no limits, so all four keys go; left in, they would allow only 0.
    // Otherwise the maximum stays only if it is not 0 and lies above the minimum: 0 and 10 keep
    // both, while 5 and 0 keep just the minimum of 5.
    if (minimum == 0 && maximum == 0) {
      for (auto key : {"minimum", "maximum", "exclusiveMinimum", "exclusiveMaximum"}) out->remove(Value(key));
    } else if (!(maximum != 0 && maximum > minimum)) {
      out->remove(Value("maximum"));
      out->remove(Value("exclusiveMaximum"));
    }
  }
  return out;
}

JsonObjectPtr textFragment(const JsonObjectV2& s) {
  const auto min = readInt(s, "minimumLength"), max = readInt(s, "maximumLength");
  const Value pattern = at(s, "pattern");
  std::vector<Value> alternatives;
  // A value passes anyOf when one alternative accepts it. Null and the zero-length string get
  // alternatives of their own, so an empty field stays valid even when the last alternative
  // demands a pattern or a minimum length.
  if (isTrue(s, "emptyAllowed")) {
    alternatives.push_back(Value(object({{"type", Value("null")}})));
    alternatives.push_back(Value(object({{"type", Value("string")}, {"maxLength", Value(0)}})));
  }
  auto last = object({{"type", Value("string")}});
  if (pattern.isString() && !pattern.toString().empty()) last->set("pattern", pattern);
  // Minimum 3 with maximum 10 writes both lengths; minimum 3 with maximum 0 writes only minLength,
  // because a maxLength of 0 would refuse every text that is not empty.
  if (min != 0 || max != 0) {
    last->set("minLength", Value(min));
    if (max != 0) last->set("maxLength", Value(max));
  }
  alternatives.push_back(Value(last));
  return object({{"anyOf", Value::list(std::move(alternatives))}});
}

JsonObjectPtr emailFragment(const JsonObjectV2& s) {
  auto out = object({{"type", typeOf("string", isTrue(s, "emptyAllowed"))}});
  const Value def = at(s, "defaultValue");
  // An empty default is left out, as it could not satisfy the minLength set below.
  if (!def.isNull() && !def.toString().empty()) out->set("default", def);
  out->addEntries({{"format", Value("email")}, {"minLength", Value(6)}, {"maxLength", Value(127)},
                   {"additionalProperties", Value(false)}});
  return out;
}
// The settings are ignored; the parameter is there so that the function fits the table's fragment
// pointer, as with the other fixed fragments below.
JsonObjectPtr anyObject(const JsonObjectV2&) {
  return object({{"type", Value("object")}, {"additionalProperties", Value(true)}});
}
JsonObjectPtr plainString(const JsonObjectV2&) {
  return object({{"type", Value("string")}, {"additionalProperties", Value(false)}});
}
JsonObjectPtr stringOrNull(const JsonObjectV2&) {
  return object({{"type", typeOf("string", true)}, {"additionalProperties", Value(false)}});
}
JsonObjectPtr integerOrNull(const JsonObjectV2&) {
  return object({{"type", typeOf("integer", true)}, {"additionalProperties", Value(false)}});
}
JsonObjectPtr stockItemViewer(const JsonObjectV2&) { return object({{"type", typeOf("string", true)}}); }
// Accepts the same values as the type pair in stockItemViewer, but spelt as anyOf.
JsonObjectPtr nullOrString(const JsonObjectV2&) {
  return object({{"anyOf", Value::list({Value(object({{"type", Value("null")}})),
                                        Value(object({{"type", Value("string")}}))})}});
}
JsonObjectPtr reviewers(const JsonObjectV2&) {
  return object({{"type", Value("array")},
                 {"items", Value(object({{"type", Value("integer")}}))},
                 {"additionalProperties", Value(false)}});
}
// A value that is present, not null and not empty.
bool givenDefault(const JsonObjectV2& s) {
  // false and 0 count as given; only null and the empty text do not.
  const Value v = at(s, "defaultValue");
  return !v.isNull() && !(v.isString() && v.toString().empty());
}
// The options of the list do not enter the fragment, so the schema accepts any string and does not
// tie the value to the choices.
JsonObjectPtr comboBox(const JsonObjectV2& s) {
  auto out = object({{"type", typeOf("string", isTrue(s, "emptyAllowed"))}, {"additionalProperties", Value(false)}});
  if (givenDefault(s)) out->set("default", at(s, "defaultValue"));
  return out;
}
// The default is written as it stands, without the givenDefault test that comboBox applies.
JsonObjectPtr multiComboBox(const JsonObjectV2& s) {
  return object({{"type", typeOf("array", isTrue(s, "emptyAllowed"))},
                 {"items", Value(object({{"type", Value("string")}}))},
                 {"uniqueItems", Value(true)},
                 {"default", at(s, "defaultValue")},
                 {"additionalProperties", Value(false)}});
}
JsonObjectPtr stockItem(const JsonObjectV2& s) {
  auto out = object({{"type", typeOf("object", isTrue(s, "emptyAllowed"))}, {"additionalProperties", Value(true)}});
  if (givenDefault(s)) out->set("default", at(s, "defaultValue"));
  return out;
}
// The type name is a template argument, so one body yields two ordinary functions whose addresses
// fit the fragment pointer.
template <const char* Type>
JsonObjectPtr checkBox(const JsonObjectV2& s) {
  return object({{"type", Value(Type)}, {"default", at(s, "defaultValue")}, {"additionalProperties", Value(false)}});
}
// These need to be named arrays, because a string literal cannot be a template argument.
constexpr char kBoolean[] = "boolean";
constexpr char kInteger[] = "integer";
JsonObjectPtr date(const JsonObjectV2& s) {
  const bool empty = isTrue(s, "emptyAllowed");
  auto out = object({{"type", typeOf("integer", empty)},
                     {"default", at(s, "defaultValue")},
                     {"additionalProperties", Value(false)}});
  // With a minimum of 1 a required date refuses 0. When empty is allowed the bound is absent, so
  // both null and 0 pass.
  if (!empty) out->set("minimum", Value(1));
  return out;
}
JsonObjectPtr link(const JsonObjectV2& s) {
  return object({{"type", typeOf("integer", isTrue(s, "emptyAllowed"))},
                 {"default", at(s, "defaultValue")},
                 {"additionalProperties", Value(false)}});
}
JsonObjectPtr links(const JsonObjectV2& s) {
  return object({{"type", typeOf("array", isTrue(s, "emptyAllowed"))},
                 {"items", Value(object({{"type", Value("integer")}}))},
                 {"uniqueItems", Value(true)},
                 {"default", at(s, "defaultValue")},
                 {"additionalProperties", Value(false)}});
}

// ---- Fields ----

Field defaultField(std::string inputType, std::string valueType, Own own = Own::none) {
  // The sort key is fixed at Z01, so the other fields of a form need higher keys to come after the
  // default.
  return {"defaultValue", "Z01", std::move(inputType), std::move(valueType), &T::defaultValue, own};
}
// The label is a pointer to a member function rather than a text, so that definitions() can call
// it on the text object of each language.
Field check(std::string name, std::string sortKey, std::string_view (T::*label)() const) {
  return {std::move(name), std::move(sortKey), "CheckBox", "bool", label};
}
Field emptyAllowed(std::string sortKey = "Z02") { return check("emptyAllowed", std::move(sortKey), &T::emptyAllowed); }

// Default and bounds can have different editors: the currency form edits its default as
// CurrencyInput but its bounds as FloatInput. Z10 is taken by the round-to-halves box that makeAll
// adds for FloatInput.
std::vector<Field> numberFields(const std::string& defaultType, const std::string& boundType,
                                const std::string& valueType) {
  return {defaultField(defaultType, valueType, Own::numberLimits),
          {"minimumValue", "Z02", boundType, valueType, &T::minimumValue, Own::numberLimits},
          {"maximumValue", "Z03", boundType, valueType, &T::maximumValue, Own::numberLimits},
          check("exclusiveMinimumValue", "Z04", &T::exclusiveMinimumValue),
          check("exclusiveMaximumValue", "Z05", &T::exclusiveMaximumValue),
          emptyAllowed("Z06"),
          check("readOnly", "Z07", &T::readOnly),
          check("withSteppers", "Z09", &T::withSteppers)};
}
std::vector<Field> textFields(const std::string& defaultType) {
  return {defaultField(defaultType, "String"),
          {"minimumLength", "Z02", "IntegerInput", "int", &T::minimumLength},
          {"maximumLength", "Z03", "IntegerInput", "int", &T::maximumLength},
          {"pattern", "Z04", "TextInput", "String", &T::pattern},
          emptyAllowed("Z05"),
          check("readOnly", "Z06", &T::readOnly)};
}
// The keys do not depend on the flags, so a form without the thumbnail box keeps its other fields
// at the same keys.
std::vector<Field> linkFields(const std::string& type, const std::string& valueType, bool download, bool thumbnail) {
  std::vector<Field> out{defaultField(type, valueType), emptyAllowed()};
  if (download) out.push_back(check("downloadAllowed", "Z03", &T::downloadAllowed));
  if (thumbnail) out.push_back(check("useAsItemThumbnail", "Z04", &T::useAsItemThumbnail));
  return out;
}

ZQMetadataFormRules form(std::string inputType, ZQMetadataFormLayout layout, std::vector<Field> fields,
                         JsonObjectPtr (*fragment)(const JsonObjectV2&)) {
  ZQMetadataFormRules r;
  // The class name has to be built before the next line moves inputType away; in the other order
  // it would lose the input type, and tag() with it.
  r.className = "ZQMetadataForm" + inputType;
  r.inputType = std::move(inputType);
  r.layout = layout;
  r.fields = std::move(fields);
  r.fragment = fragment;
  return r;
}
ZQMetadataFormRules plain(std::string inputType, std::vector<Field> fields,
                          JsonObjectPtr (*fragment)(const JsonObjectV2&)) {
  return form(std::move(inputType), ZQMetadataFormLayout::container, std::move(fields), fragment);
}
// Takes a finished entry and adds the hooks. Hooks that are not passed stay null, so whoever runs
// normalise or finish must test them first.
ZQMetadataFormRules validating(ZQMetadataFormRules r,
                               ZQMetadataFormErrors (*checks)(const T&, const JsonObjectV2&),
                               void (*normalise)(JsonObjectV2&) = nullptr, void (*finish)(JsonObjectV2&) = nullptr) {
  r.validating = true;
  r.checks = checks;
  r.normalise = normalise;
  r.finish = finish;
  return r;
}
// Lets JsonProperty be a validating form, and so carry its finish hook, although it has nothing to
// check.
ZQMetadataFormErrors noErrors(const T&, const JsonObjectV2&) { return {}; }
ZQMetadataFormRules noFields(std::string inputType, JsonObjectPtr (*fragment)(const JsonObjectV2&)) {
  return form(std::move(inputType), ZQMetadataFormLayout::noFields, {}, fragment);
}

// The helpers below cover families of forms that differ only in a few arguments. Entries stand in
// the order of their input type names, which all() promises to its callers; find() does not depend
// on it.
std::vector<ZQMetadataFormRules> makeAll() {
  using L = ZQMetadataFormLayout;
  // The layout is a parameter because the order buttons and the order amount limit share all
  // integer rules and differ only in adding the definition lists.
  const auto integer = [](std::string type, L layout) {
    return validating(form(std::move(type), layout, numberFields("IntegerInput", "IntegerInput", "int"),
                           &numberFragment<false>),
                      &numberChecks<false>, &integerBounds);
  };
  const auto real = [](std::string type, const std::string& defaultType, bool halves) {
    auto fields = numberFields(defaultType, "FloatInput", "double");
    if (halves) fields.push_back(check("roundToHalves", "Z10", &T::roundToHalves));
    return validating(plain(std::move(type), std::move(fields), &numberFragment<true>), &numberChecks<true>,
                      &realBounds);
  };
  // The type names both the form and the editor of its default, so it is copied, not moved: moving
  // it in one argument could empty it before the other is evaluated.
  const auto text = [](std::string type) {
    return validating(plain(type, textFields(type), &textFragment), &textChecks, &lengthBounds);
  };
  // The form and its default's editor are named separately, since LockedByApprovalCheckBox edits
  // its default with the ordinary CheckBox.
  const auto checkBoxForm = [](std::string type, std::string fieldType, std::string valueType,
                               JsonObjectPtr (*fragment)(const JsonObjectV2&)) {
    return plain(std::move(type), {defaultField(std::move(fieldType), std::move(valueType))}, fragment);
  };
  auto picklist = [](std::string type, bool reorder) {
    auto r = form(std::move(type), L::definitionPicklist, {}, &nullOrString);
    r.reorderChosen = reorder;
    return r;
  };

  // A field's name here must match the key that its fragment and checks read, such as
  // "minimumLength" in textFields and textChecks. A mismatch still compiles, but the value then
  // reads as unset.
  std::vector<ZQMetadataFormRules> all{
      noFields("BrandList", &anyObject),
      checkBoxForm("CheckBox", "CheckBox", "bool", &checkBox<kBoolean>),
      form("ComboBox", L::comboBox, {defaultField("ComboBox", "String", Own::formSettings), emptyAllowed()}, &comboBox),
      real("CurrencyInput", "CurrencyInput", false),
      plain("DateInput", {defaultField("DateInput", "int"), emptyAllowed()}, &date),
      plain("DateTimeInput", {defaultField("DateTimeInput", "int"), emptyAllowed()}, &date),
      plain("DnaLink", linkFields("DnaLink", "int", false, false), &link),
      plain("DnaLinks", linkFields("DnaLinks", "List<int>", false, false), &links),
      noFields("Dummy", &stringOrNull),
      plain("EMailInput", {defaultField("EMailInput", "String", Own::emptyInputValidation), emptyAllowed()}, &emailFragment),
      picklist("FieldSyncGroup", false),
      plain("FileLink", linkFields("FileLink", "int", true, true), &link),
      real("FloatInput", "FloatInput", true),
      plain("FolderLink", linkFields("FolderLink", "int", true, false), &link),
      checkBoxForm("IntegerCheckBox", "IntegerCheckBox", "int", &checkBox<kInteger>),
      integer("IntegerInput", L::container),
      validating(plain("JsonProperty",
                       {defaultField("JsonProperty", "JsonBlob"), {"query", "Z02", "TextInput", "String", &T::query}},
                       &anyObject),
                 &noErrors, nullptr, &jsonDefault),
      noFields("LocaleTextAreaInput", &anyObject),
      noFields("LocaleTextInput", &anyObject),
      checkBoxForm("LockedByApprovalCheckBox", "CheckBox", "bool", &checkBox<kBoolean>),
      form("MultiComboBox", L::comboBox, {defaultField("MultiComboBox", "List<String>", Own::formSettings), emptyAllowed()},
           &multiComboBox),
      plain("ParallelReviewers",
            {{"requiredReviewers", "Z01", "IntegerInput", "int", &T::requiredReviewers, Own::minimumOne}}, &reviewers),
      noFields("PdflibBlocksFieldMapping", &anyObject),
      plain("PdflibBlocksTemplateLink", linkFields("PdflibBlocksTemplateLink", "int", true, true), &link),
      picklist("ProductionTypeGroup", true),
      plain("ReadOnlyJsonProperty", {defaultField("TextInput", "String")}, &plainString),
      integer("ShopItemOrderButton", L::orderPickers),
      integer("ShopOrderAmountLimitInput", L::orderPickers),
      noFields("ShopTrunkOrderButton", &integerOrNull),
      integer("ShopUserItemOrderButton", L::orderPickers),
      form("StockItem", L::stockItem,
           {defaultField("ComboBox", "String", Own::formSettings), emptyAllowed(),
            check("withSteppers", "Z04", &T::withSteppers)},
           &stockItem),
      form("StockItemViewer", L::stockItemViewer, {{"value", "Z01", "TextInput", "String", &T::value}}, &stockItemViewer),
      text("TextArea"),
      text("TextInput"),
      noFields("UserLink", &stringOrNull),
      validating(plain("WorkflowSelect",
                       {{"defaultValue", "Z01", "WorkflowSelect", "String", &T::workflow},
                        check("readOnly", "Z02", &T::readOnly),
                        check("startOnChildChange", "Z04", &T::startOnChildChange),
                        {"script", "Z05", "TextInput", "String", &T::script}},
                       &plainString),
                 &workflowChecks, nullptr, &workflowDefault),
  };
  return all;
}

}  // namespace

// The dash-case of a class name of ASCII letters, as camelCaseToDashCase
// gives it ("ZQMetadataFormEMailInput" is "zq-metadata-form-e-mail-input"),
// without the text library: the tags are registered while the library
// loads, before the first window, which opens no text library.
std::string ZQMetadataFormRules::tag() const {
  std::string out;
  for (const char c : className) {
    if (c >= 'A' && c <= 'Z') {
      if (!out.empty()) out += '-';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  // Each capital got its own dash, so the prefix arrives as "z-q-" and is joined again here. Only
  // the start is changed, which is why "e-mail" keeps its dash.
  if (out.starts_with("z-q-")) out.replace(0, 4, "zq-");
  return out;
}

// Called without a null test, so every table entry must supply a fragment function.
JsonObjectPtr ZQMetadataFormRules::inputValidation(const JsonObjectV2& settings) const { return fragment(settings); }

ZQMetadataFormErrors ZQMetadataFormRules::check(const ZQMetadataFormTexts& texts, const JsonObjectV2& settings) const {
  return checks ? checks(texts, settings) : ZQMetadataFormErrors{};
}

std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQMetadataFormRules::definitions(
    std::int64_t customerId, const JsonObjectV2* formSettings) const {
  // Each label carries both languages, so the definitions do not depend on the language the user
  // has chosen.
  const ZQMetadataFormTexts en(TextLanguage::en), nl(TextLanguage::nl);
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> out;
  for (const auto& f : fields) {
    auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    d->name = f.name;
    d->sortKey = f.sortKey;
    d->inputType = f.inputType;
    d->valueType = f.valueType;
    d->customerId = customerId;
    // Made anew at every build: the same content is the same definition.
    d->createdAt = DateTime();
    // The label pointer is called untested; a field added without one would be undefined behaviour
    // here.
    d->label = JsonBlob::fromMap(getLabelObject((en.*f.label)(), (nl.*f.label)())->data());
    switch (f.own) {
      case Own::none:
        break;
      case Own::numberLimits:
        // These limits apply to the editors of the number fields themselves, not to the values
        // that the finished input will accept.
        d->settings = JsonBlob::fromMap(Value::map({{"minimumValue", Value(-9999999.0)}, {"maximumValue", Value(9999999.0)}}));
        break;
      case Own::minimumOne:
        d->settings = JsonBlob::fromMap(Value::map({{"minimumValue", Value(1)}}));
        break;
      case Own::formSettings:
        // The deep copy keeps the definition from sharing nested objects with the caller's
        // settings, so changing one leaves the other alone. Without form settings the field gets
        // an empty map.
        d->settings = JsonBlob::fromMap(formSettings ? metadataFormCopy(*formSettings)->data() : Value::map());
        break;
      case Own::emptyInputValidation:
        d->inputValidation = JsonBlob::create();
        break;
    }
    out.push_back(std::move(d));
  }
  return out;
}

const std::vector<ZQMetadataFormRules>& ZQMetadataFormRules::all() {
  // A local static is built once, on the first call, even when several threads arrive together.
  // The table never changes afterwards, so the pointers that find() hands out stay valid.
  static const std::vector<ZQMetadataFormRules> rules = makeAll();
  return rules;
}

const ZQMetadataFormRules* ZQMetadataFormRules::find(std::string_view inputType) {
  // The match is exact, including case, and an unknown type gives null, which the caller must test
  // before use. The result points into the shared table and must not be deleted.
  for (const auto& r : all()) {
    if (r.inputType == inputType) return &r;
  }
  return nullptr;
}

// A record without metadata gives an empty object, not null. Together with metadataFormRecordOf
// this makes the round trip from settings to an editable record and back.
JsonObjectPtr metadataFormSettingsOf(const IDatabaseObject& record) {
  auto out = JsonObjectV2::create();
  if (!record.metadata) return out;
  for (const auto& row : *record.metadata) out->set(row->key, row->realValue());
  return out;
}

std::shared_ptr<IDatabaseObject> metadataFormRecordOf(const JsonObjectV2& settings) {
  auto record = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  // Settings that yield no map still give a record, just without rows attached.
  if (auto map = settings.toMap()) record->attach(*map);
  return record;
}

// Going through text means the copy shares nothing with its source, but it carries only what JSON
// can express and costs a full write and parse.
JsonObjectPtr metadataFormCopy(const JsonObjectV2& settings) { return JsonObjectV2::fromJsonString(settings.toString()); }

}  // namespace tavrix
