#pragma once

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlreader.h>

#include "engine/loading/library_calls.h"

namespace tavrix {

// The XML library's calls that the XML viewer and the HTML reading of the
// text viewers make, the library opened on the first such document
// (engine/loading/library_calls.h).
struct XmlLibrary {
  decltype(&xmlInitParser) initParser = nullptr;
  decltype(&xmlCreateMemoryParserCtxt) createMemoryParserContext = nullptr;
  decltype(&xmlCtxtUseOptions) useOptions = nullptr;
  decltype(&xmlParseDocument) parseDocument = nullptr;
  decltype(&xmlStopParser) stopParser = nullptr;
  decltype(&xmlFreeParserCtxt) freeParserContext = nullptr;
  decltype(&htmlReadMemory) readHtml = nullptr;
  decltype(&xmlGetProp) property = nullptr;
  decltype(&xmlFreeDoc) freeDocument = nullptr;
  // The library's own free function (a variable of the library).
  xmlFreeFunc* free = nullptr;
  // The stream reader.
  decltype(&xmlReaderForMemory) readerForMemory = nullptr;
  decltype(&xmlTextReaderRead) readerRead = nullptr;
  decltype(&xmlTextReaderNodeType) readerNodeType = nullptr;
  decltype(&xmlTextReaderConstName) readerName = nullptr;
  decltype(&xmlTextReaderConstValue) readerValue = nullptr;
  decltype(&xmlTextReaderMoveToNextAttribute) readerNextAttribute = nullptr;
  decltype(&xmlTextReaderMoveToElement) readerToElement = nullptr;
  decltype(&xmlFreeTextReader) freeReader = nullptr;
};

// The library's calls, or null where it cannot be opened (logged once).
inline const XmlLibrary* xmlLibrary() {
  static const XmlLibrary* const loaded = engine::loading::loadCalls<XmlLibrary>(
      "libxml2.so.2", "XML and HTML are shown as plain text", [](engine::loading::CallBinder& bind, XmlLibrary& calls) {
        bind("xmlInitParser", calls.initParser);
        bind("xmlCreateMemoryParserCtxt", calls.createMemoryParserContext);
        bind("xmlCtxtUseOptions", calls.useOptions);
        bind("xmlParseDocument", calls.parseDocument);
        bind("xmlStopParser", calls.stopParser);
        bind("xmlFreeParserCtxt", calls.freeParserContext);
        bind("htmlReadMemory", calls.readHtml);
        bind("xmlGetProp", calls.property);
        bind("xmlFreeDoc", calls.freeDocument);
        bind("xmlFree", calls.free);
        bind("xmlReaderForMemory", calls.readerForMemory);
        bind("xmlTextReaderRead", calls.readerRead);
        bind("xmlTextReaderNodeType", calls.readerNodeType);
        bind("xmlTextReaderConstName", calls.readerName);
        bind("xmlTextReaderConstValue", calls.readerValue);
        bind("xmlTextReaderMoveToNextAttribute", calls.readerNextAttribute);
        bind("xmlTextReaderMoveToElement", calls.readerToElement);
        bind("xmlFreeTextReader", calls.freeReader);
      });
  return loaded;
}

}  // namespace tavrix
