/*
 * Looks up the user-facing text of an exception kind in a fixed table of English and Dutch pairs.
 * The numeric value of the kind is the row, and the run-time type of the given translations picks
 * the column. The table and the enum must therefore change together: a row out of place gives its
 * neighbour's text without any error.
 */
#include "protocol/records/tavrix_exception_enum_extension.h"

#include <array>
#include <utility>

#include "core/translations/tavrix_text.h"

namespace tavrix {

namespace {

// English and Dutch, in the order of the members.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kMessages = {{
    {"Unknown error", "Onbekende foutmelding"},
    {"A record with the same name already exists", "Een record met dezelfde naam bestaat al"},
    {"A record with the same e-mail address already exists", "Een record met dezelfde e-mail adres bestaat al"},
    {"Record has no parent-child relation", "Record heeft geen ouder-kind relatie"},
    {"Can only update and existing record", "Kan alleen een bestaand record updaten"},
    {"Not implemented exception", "Functionaliteit nog niet ge\xc3\xafmplementeerd"},
    {"A local service was not found", "Een locale service was niet gevonden"},
    {"Physical file does not exist", "Fysiek bestand bestaat niet"},
    {"Physical folder does not exist", "Fysieke map bestaat niet"},
    {"File does not exist", "Bestand bestaat niet"},
    {"Folder does not exist", "Map bestaat niet"},
    {"Local cloud storage expected", "Locale cloud opslag verwacht"},
    {"This user has more shop carts than allowed", "Deze gebruiker heeft meer winkelwagens dan toegestaan"},
    {"Do not create a finalized shopcart (do finalize in update() call)",
     "Maak geen `finalized` shopcart record (finalize in update() call)"},
    {"Invalid name", "Ongeldige naam"},
    {"Metadata definition not found", "Metadata-definitie niet gevonden"},
    {"Not a valid record id", "Geen valide record id "},
    {"User does not exist", "Gebruiker bestaat niet"},
    {"Customer does not exist", "Klant bestaat niet"},
    {"Value should not be 'null'", "Waarde mag geen 'null' zijn"},
    {"Use 'camelCase' or 'snake_case' for names", "Gebruik 'camelCase' of 'snake_case' voor namen"},
}};

}  // namespace

std::string_view TavrixExceptionEnumExtension::getMessage(TavrixExceptionEnum kind, const TavrixText& texts) {
  // Kind 0 reads the first row and 20 the last; at() throws std::out_of_range for a value beyond
  // the table instead of reading past it.
  const auto& [en, nl] = kMessages.at(static_cast<std::size_t>(kind));
  // The pointer form of the cast yields null for other translations, which selects English. The
  // view refers to a string literal, so it stays valid after the call.
  return dynamic_cast<const TavrixTextNl*>(&texts) ? nl : en;
}

}  // namespace tavrix
