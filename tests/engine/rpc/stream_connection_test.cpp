// The stream connection's state machine on virtual time with a scripted socket.

#include "engine/rpc/stream_connection.h"

#include "engine/async/virtual_scheduler.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/stream_messages.h"
#include "tests/engine/rpc/rpc_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine::rpc {
namespace {

using Json = nlohmann::ordered_json;
using async::Millis;

// Records what the connection sends; the test plays the service.
class ScriptedConnector : public WebSocketConnector {
 public:
  struct Socket : WebSocket {
    ScriptedConnector* owner;
    explicit Socket(ScriptedConnector* o) : owner(o) {}
    void send(const std::string& text) override { owner->sent.push_back(text); }
    void close() override { owner->closed = true; }
  };

  std::unique_ptr<WebSocket> connect(const std::string& url, WebSocketListener& l) override {
    ++connects;
    lastUrl = url;
    listener = &l;
    closed = false;
    return std::make_unique<Socket>(this);
  }

  Json sentJson(std::size_t i) const { return Json::parse(sent.at(i)); }
  std::vector<std::string> sentTypes() const {
    std::vector<std::string> types;
    for (const auto& text : sent) types.push_back(Json::parse(text)["type"]);
    return types;
  }
  void receive(const Json& message) { listener->onSocketMessage(message.dump()); }

  int connects = 0;
  std::string lastUrl;
  WebSocketListener* listener = nullptr;
  std::vector<std::string> sent;
  bool closed = false;
};

// What one method stream received.
struct Received {
  std::vector<Json> values;
  std::exception_ptr error;
  int done = 0;

  MethodStreamCallbacks callbacks() {
    return {treeElements([this](const Json& envelope) { values.push_back(envelope); }),
            [this](std::exception_ptr e) { error = e; }, [this] { ++done; }};
  }
  template <class E>
  bool failedWith() const {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const E&) {
      return true;
    } catch (...) {
    }
    return false;
  }
  std::string errorText() const {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
};

Json message(std::string_view type, Json data) {
  Json m;
  m["type"] = type;
  m["data"] = std::move(data);
  return m;
}

class StreamConnectionTest : public ::testing::Test {
 protected:
  StreamConnectionTest() : connection_(scheduler_, connector_, "ws://service/v1/websocket", &serialization_) {}

  // Opens a stream and plays the service through the opening: socket open,
  // first "pong", "omsr" success. Returns the stream's connection id.
  std::string openStream(Received& received, std::string_view endpoint = "tavrixServerTime",
                         std::string_view method = "notifications") {
    connection_.open(endpoint, method, Json::object(), std::nullopt, received.callbacks());
    if (connection_.state() == StreamConnection::State::connecting && connector_.sent.empty()) {
      connector_.listener->onSocketOpen();
      connector_.receive(Json{{"type", "pong"}});
    }
    Json omsc = connector_.sentJson(connector_.sent.size() - 1);
    std::string cid = omsc["data"]["cid"];
    connector_.receive(message("omsr", {{"cid", cid}, {"res", "success"}, {"en", endpoint}, {"m", method}}));
    return cid;
  }

  // Opens a "findByIds" stream with the callbacks and plays the socket's
  // opening and the first "pong" when no connection is open; returns the
  // stream's connection id. The opening's answer is the test's to give.
  std::string openFindByIds(MethodStreamCallbacks callbacks) {
    connection_.open("tavrixFilePersister", "findByIds", Json::object(), std::nullopt, std::move(callbacks));
    if (connection_.state() == StreamConnection::State::connecting) {
      connector_.sent.clear();
      connector_.listener->onSocketOpen();
      connector_.receive(Json{{"type", "pong"}});
    }
    return connector_.sentJson(connector_.sent.size() - 1)["data"]["cid"];
  }

  async::VirtualScheduler scheduler_;
  async::ScopedScheduler scoped_{scheduler_};
  ScriptedConnector connector_;
  testing::TestSerialization serialization_;
  StreamConnection connection_;
};

TEST_F(StreamConnectionTest, OpensWithPingAndSendsTheOpeningOnceTheServiceAnswers) {
  Received received;
  Json arguments;
  arguments["customerId"] = 3;
  arguments["parentId"] = nullptr;
  connection_.open("tavrixFilePersister", "findByParentId", arguments, std::string("Basic a2V5"),
                   received.callbacks());
  EXPECT_EQ(connector_.connects, 1);
  EXPECT_EQ(connector_.lastUrl, "ws://service/v1/websocket");
  EXPECT_EQ(connection_.state(), StreamConnection::State::connecting);

  connector_.listener->onSocketOpen();
  ASSERT_EQ(connector_.sent, std::vector<std::string>{R"({"type":"ping"})"});
  connector_.receive(Json{{"type", "pong"}});
  EXPECT_EQ(connection_.state(), StreamConnection::State::open);

  Json omsc = connector_.sentJson(1);
  std::string cid = omsc["data"]["cid"];
  EXPECT_EQ(cid.size(), 36u);
  EXPECT_EQ(cid[14], '4');
  Json expected = message("omsc", {{"en", "tavrixFilePersister"},
                                   {"m", "findByParentId"},
                                   {"cid", cid},
                                   {"args", R"({"customerId":3,"parentId":null})"},
                                   {"is", Json::array()},
                                   {"auth", "Basic a2V5"}});
  EXPECT_EQ(omsc.dump(), expected.dump());
}

TEST_F(StreamConnectionTest, OpeningLeavesOutAuthWithoutKey) {
  Received received;
  openStream(received);
  EXPECT_FALSE(connector_.sentJson(1)["data"].contains("auth"));
}

TEST_F(StreamConnectionTest, TwoStreamsOpenedTogetherShareOneSocket) {
  Received first;
  Received second;
  connection_.open("tavrixChat", "notifications", Json::object(), std::nullopt, first.callbacks());
  connection_.open("tavrixAdmin", "notifications", Json::object(), std::nullopt, second.callbacks());
  connector_.listener->onSocketOpen();
  connector_.receive(Json{{"type", "pong"}});
  EXPECT_EQ(connector_.connects, 1);
  ASSERT_EQ(connector_.sentTypes(), (std::vector<std::string>{"ping", "omsc", "omsc"}));
  EXPECT_NE(connector_.sentJson(1)["data"]["cid"], connector_.sentJson(2)["data"]["cid"]);
  EXPECT_EQ(connection_.streamCount(), 2u);
}

// Arguments given as their text go out as their tree's text does, on a
// connection still opening (the message waits) and on the open one (each
// opening written into the block of the one before, longer or shorter).
TEST_F(StreamConnectionTest, ArgumentsGivenAsTextAreSentAsTheirTreeIs) {
  const Json cases[] = {
      {{"customerId", 3}, {"parentId", nullptr}},
      {{"customerId", -9223372036854775807LL - 1}, {"parentId", 9223372036854775807LL}, {"deep", true}},
      Json::object(),
      {{"customerId", 1}, {"userId", 2}, {"maxRecords", 500}, {"name", "caf\xC3\xA9 \"q\" \\"}},
      {{"id", 0}},
  };
  std::vector<Received> received(4 * std::size(cases));
  std::size_t next = 0;
  // The text of a sent opening, byte for byte, with its connection id made "c".
  const auto opening = [&](std::size_t i) {
    std::string text = connector_.sent.at(i);
    const std::string cid = Json::parse(text)["data"]["cid"];
    const auto at = text.find(cid);
    EXPECT_NE(at, std::string::npos);
    return text.replace(at, cid.size(), "c");
  };
  for (const bool connected : {false, true}) {
    for (const Json& arguments : cases) {
      SCOPED_TRACE(arguments.dump() + (connected ? " on the open connection" : " while connecting"));
      std::string sent[2];
      for (const bool asText : {false, true}) {
        const std::size_t before = connector_.sent.size();
        const std::string dumped = arguments.dump();
        if (asText) {
          connection_.open("tavrixFilePersister", "findByParentId", ArgumentsText{dumped}, std::string("Basic a2V5"),
                           received[next++].callbacks());
        } else {
          connection_.open("tavrixFilePersister", "findByParentId", arguments, std::string("Basic a2V5"),
                           received[next++].callbacks());
        }
        if (!connected) {
          ASSERT_EQ(connection_.state(), StreamConnection::State::connecting);
          EXPECT_EQ(connector_.sent.size(), before) << "the opening waits for the connection";
          continue;
        }
        ASSERT_EQ(connector_.sent.size(), before + 1);
        sent[asText] = opening(before);
      }
      if (!connected) continue;
      EXPECT_EQ(sent[true], sent[false]);
      EXPECT_EQ(Json::parse(sent[true])["data"]["args"], arguments.dump());
    }
    if (!connected) {
      connector_.listener->onSocketOpen();
      connector_.receive(Json{{"type", "pong"}});
      ASSERT_EQ(connector_.sent.size(), 1 + 2 * std::size(cases));
      for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NE(connector_.sentJson(1 + 2 * i)["data"]["cid"], connector_.sentJson(2 + 2 * i)["data"]["cid"]);
        EXPECT_EQ(opening(2 + 2 * i), opening(1 + 2 * i));
        EXPECT_EQ(connector_.sentJson(2 + 2 * i)["data"]["args"], cases[i].dump());
      }
    }
  }
}

TEST_F(StreamConnectionTest, DeliversValuesAndEndsOnClose) {
  Received received;
  std::string cid = openStream(received, "tavrixCustomerPersister", "find");
  Json envelope = {{"className", "TavrixCustomer"}, {"data", {{"id", 1}}}};
  connector_.receive(message("msm", {{"en", "tavrixCustomerPersister"}, {"m", "find"}, {"cid", cid}, {"o", envelope}}));
  connector_.receive(message("cmsc", {{"en", "tavrixCustomerPersister"}, {"m", "find"}, {"cid", cid}, {"cr", "done"}}));
  ASSERT_EQ(received.values.size(), 1u);
  EXPECT_EQ(received.values[0], envelope);
  EXPECT_EQ(received.done, 1);
  EXPECT_FALSE(received.error);
  EXPECT_FALSE(connector_.closed) << "the work of the turn may still open a stream";
  scheduler_.flushMicrotasks();  // the turn ends
  EXPECT_TRUE(connector_.closed);
  EXPECT_EQ(connection_.state(), StreamConnection::State::closed);
}

TEST(StreamMessagesTest, ConnectionIdsAreRandomVersion4UuidsInLowerCase) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = newConnectionId();
    SCOPED_TRACE(id);
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[at], '-');
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

// The client's openings and closes are written without a tree: each is the
// text that its tree gives, whatever its texts hold, and text that is no
// UTF-8 is refused as the tree refuses it.
TEST(StreamMessagesTest, OpeningsAndClosesAreTheTextsOfTheirTrees) {
  const std::string texts[] = {
      "plain",
      "",
      R"(a "quoted" \ back\slash)",
      "controls \x01\x1f\b\f\n\r\t and \x7f",
      std::string("a\0b", 3),
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    const Json arguments = {{"name", text}, {"ids", {1, 2}}};
    for (const bool withKey : {false, true}) {
      Json data = {{"en", text}, {"m", "m"}, {"cid", text}, {"args", arguments.dump()}, {"is", {text, "s2"}}};
      if (withKey) data["auth"] = text;
      const std::string written = wire::openMethodStream({.endpoint = text,
                                                          .method = "m",
                                                          .connectionId = text,
                                                          .arguments = &arguments,
                                                          .argumentsText = {},
                                                          .inputStreams = {text, "s2"},
                                                          .authorization = withKey ? std::optional(text) : std::nullopt});
      EXPECT_EQ(written, Json({{"type", "omsc"}, {"data", data}}).dump());
    }
    EXPECT_EQ(wire::closeMethodStream(text, "m", "c", "done"),
              Json({{"type", "cmsc"}, {"data", {{"en", text}, {"m", "m"}, {"cid", "c"}, {"cr", "done"}}}}).dump());
    EXPECT_EQ(wire::closeMethodStream("e", text, "c", "error", text),
              Json({{"type", "cmsc"}, {"data", {{"en", "e"}, {"m", text}, {"cid", "c"}, {"p", text}, {"cr", "error"}}}})
                  .dump());
  }
  EXPECT_THROW(wire::closeMethodStream("caf\xC3", "m", "c", "done"), nlohmann::json::type_error);
}

// The arguments travel as their tree's JSON text inside the opening: every
// kind of value, nested, with texts that need escaping, reads back as the
// text that the tree dumps; text that is no UTF-8 is refused as the tree
// refuses it.
TEST(StreamMessagesTest, OpeningArgumentsAreTheTextOfTheirTree) {
  const Json cases[] = {
      Json::object(),
      Json::array(),
      Json(nullptr),
      {{"id", 7}, {"customerId", -9223372036854775807LL - 1}, {"big", 18446744073709551615ULL}},
      {{"yes", true}, {"no", false}, {"none", nullptr}, {"half", 0.5}, {"third", 1.0 / 3}, {"large", 1e300}},
      {{"ids", {1, 2, 3}}, {"empty", Json::array()}, {"nested", {{"a", {{"b", Json::object()}}}, {"c", {nullptr}}}}},
      {{R"(key "quoted" \ and)", "value \x01\x1f\b\f\n\r\t\x7f"}, {std::string("a\0b", 3), std::string("\0", 1)}},
      {{"caf\xC3\xA9", "\xE2\x82\xAC \"\xF0\x9F\x98\x80\" \n"}, {"plain", "text"}},
      {{"list", {"x", 1, {{"y", "z\\"}}, Json::array({Json::array()})}}},
  };
  for (const Json& arguments : cases) {
    SCOPED_TRACE(arguments.dump());
    const std::string written = wire::openMethodStream(
        {.endpoint = "e", .method = "m", .connectionId = "c", .arguments = &arguments, .argumentsText = {}, .inputStreams = {},
         .authorization = {}});
    const Json data = {{"en", "e"}, {"m", "m"}, {"cid", "c"}, {"args", arguments.dump()}, {"is", Json::array()}};
    EXPECT_EQ(written, Json({{"type", "omsc"}, {"data", data}}).dump());
    // The same text given as it is, written into the block of an earlier,
    // longer message.
    const std::string dumped = arguments.dump();
    EXPECT_EQ(wire::openMethodStream({.endpoint = "e",
                                      .method = "m",
                                      .connectionId = "c",
                                      .arguments = nullptr,
                                      .argumentsText = dumped,
                                      .inputStreams = {},
                                      .authorization = {}},
                                     std::string(written.size() + 40, 'x')),
              written);
  }
  for (const Json& arguments : {Json{{"name", "caf\xC3"}}, Json{{"caf\xC3", 1}}, Json{{"ids", {"ok", "\xFF"}}}}) {
    EXPECT_THROW(wire::openMethodStream({.endpoint = "e", .method = "m", .connectionId = "c", .arguments = &arguments,
                                         .argumentsText = {},
                                         .inputStreams = {}, .authorization = {}}),
                 nlohmann::json::type_error);
  }
}

// The service's control messages, which hold texts alone, are read by a
// short cut: each reads as the same message spaced out (which only the
// general reader takes) reads, down to the members that it passes over.
TEST(StreamMessagesTest, ControlMessagesReadAsTheGeneralReaderReadsThem) {
  const char* texts[] = {
      R"({"type":"omsr","data":{"cid":"c1","res":"success","en":"tavrixFilePersister","m":"findByIds"}})",
      R"({"type":"cmsc","data":{"en":"e","m":"m","cid":"c1","cr":"done"}})",
      R"({"type":"cmsc","data":{"en":"e","m":"m","cid":"c1","p":"x","cr":"error"}})",
      R"({"type":"omsr","data":{"cid":"c","other":"q","res":"endpointNotFound"}})",
      R"({"type":"cmsc","data":{"cr":"done","cr":"error"}})",
      R"({"type":"cmsc","data":{}})",
      R"({"type":"brm","data":{"req":"abc"}})",
      R"({"type":"omsr","data":{"cid":"a\"b","res":"success"}})",
      R"({"type":"cmsc","data":{"en":1,"cr":"done"}})",
      R"({"type":"msse","data":{"cid":"c","ex":"text"}})",
      R"({"type":"unknown","data":{}})",
      R"({"type":"cmsc","data":{}}x)",
      R"({"type":"cmsc","data":{"cr":"done"})",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::string spaced = text;
    for (std::size_t at = spaced.find(':'); at != std::string::npos; at = spaced.find(':', at + 2)) {
      spaced.insert(at + 1, " ");
    }
    const auto quick = wire::parse(text);
    const auto general = wire::parse(spaced);
    ASSERT_EQ(quick.has_value(), general.has_value());
    if (!quick) continue;
    EXPECT_EQ(quick->kind, general->kind);
    EXPECT_EQ(quick->endpoint, general->endpoint);
    EXPECT_EQ(quick->method, general->method);
    EXPECT_EQ(quick->connectionId, general->connectionId);
    EXPECT_EQ(quick->result, general->result);
    EXPECT_EQ(quick->closeReason, general->closeReason);
    EXPECT_EQ(quick->request, general->request);
    EXPECT_EQ(quick->hasParameter, general->hasParameter);
    EXPECT_EQ(quick->parameter, general->parameter);
    EXPECT_EQ(quick->hasValue, general->hasValue);
    EXPECT_EQ(quick->exception, general->exception);
  }
  EXPECT_EQ(wire::parse(texts[2])->parameter, "x");
  EXPECT_EQ(wire::parse(texts[4])->closeReason, "error") << "a later member replaces an earlier one";
}

// The texts of a control message are read in place when each is plain up to
// its closing quote, wherever in a long text the first other character
// stands; any other text is left to the general reader, which reads it as
// parse does.
TEST(StreamMessagesTest, OnlyPlainTextsOfAControlMessageAreReadInPlace) {
  const std::string cid = "0123456789abcdef-0123456789abcdef";  // longer than a few words
  struct Case {
    std::string text;
    bool inPlace;
  };
  const auto cmsc = [](const std::string& cid) {
    return R"({"type":"cmsc","data":{"en":"tavrixFilePersister","m":"findByParentId","cid":")" + cid +
           R"(","cr":"done"}})";
  };
  std::vector<Case> cases = {
      {cmsc(cid), true},
      {cmsc(""), true},
      {cmsc("~ !#$%&'()*+,-./:;<=>?@[]^_`{|}"), true},
      {R"({"type":"omsr","data":{"cid":")" + cid + R"(","res":"invalidArguments","en":"e","m":"m"}})", true},
      {R"({"type":"brm","data":{"req":")" + cid + R"("}})", true},
      {R"({"type":"msse","data":{"cid":")" + cid + R"("}})", true},
  };
  // Each kind of character that only the general reader takes, at every
  // place in the first words of a long text.
  for (const std::string& special : {std::string(R"(\\)"), std::string(R"(\u0041)"), std::string(R"(\")"),
                                     std::string("\x7f"), std::string("\xc3\xa9"), std::string("\t")}) {
    for (std::size_t at = 0; at <= 17; ++at) {
      std::string text = cid;
      text.insert(at, special);
      cases.push_back({cmsc(text), false});
    }
  }
  for (const auto& [text, inPlace] : cases) {
    SCOPED_TRACE(text);
    wire::TextsMessage texts;
    ASSERT_EQ(wire::readTextsMessage(text, texts), inPlace);
    const auto general = wire::parse(text);
    if (!inPlace) continue;
    ASSERT_TRUE(general.has_value());
    EXPECT_EQ(texts.kind, general->kind);
    EXPECT_EQ(texts.endpoint, general->endpoint);
    EXPECT_EQ(texts.method, general->method);
    EXPECT_EQ(texts.connectionId, general->connectionId);
    EXPECT_EQ(texts.result, general->result);
    EXPECT_EQ(texts.closeReason, general->closeReason);
    EXPECT_EQ(texts.request, general->request);
    EXPECT_EQ(texts.hasParameter, general->hasParameter);
    EXPECT_EQ(texts.parameter, general->parameter);
  }
}

// The service's own form of an element, {"className":N,"data":D} with a plain
// N, is read by a short cut; every other form of the value reads whole, and
// each arrives as its text says, in the order the messages came.
TEST_F(StreamConnectionTest, EveryFormOfAnElementValueArrivesAsItsTextSays) {
  const char* values[] = {
      R"({"className":"TavrixCustomer","data":{"id":1,"tags":["a",{"b":null}]}})",
      R"({"className":"int","data":7})",
      R"({"className":"in\u0074","data":7})",
      R"({"className":"int","data":7,"more":true})",
      R"({"data":7,"className":"int"})",
      R"({ "className":"int","data":7})",
      R"({"className":"int","data":{}})",
      R"({"className":"int","data":"}"})",
      R"([1,2])",
  };
  Received received;
  std::string cid = openStream(received, "tavrixCustomerPersister", "find");
  for (const char* value : values) {
    connector_.listener->onSocketMessage(R"({"type":"msm","data":{"en":"tavrixCustomerPersister","m":"find","cid":")" +
                                         cid + R"(","o":)" + value + "}}");
  }
  ASSERT_EQ(received.values.size(), std::size(values));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i]);
    EXPECT_EQ(received.values[i], Json::parse(values[i]));
    EXPECT_EQ(received.values[i].dump(), Json::parse(values[i]).dump()) << "the members' order is kept";
  }
  // A value that is no JSON value is refused, and the stream goes on.
  connector_.listener->onSocketMessage(R"({"type":"msm","data":{"en":"tavrixCustomerPersister","m":"find","cid":")" +
                                       cid + R"(","o":{"className":"int","data":7,}}})");
  EXPECT_EQ(received.values.size(), std::size(values));
  EXPECT_EQ(Json::parse(connector_.sent.back())["type"], "brm");
  EXPECT_FALSE(received.error);
}

// A stream that the end of another opens in the same turn (the next of a
// series, opened by work that the end set off) takes the open connection: no
// new socket, no second greeting.
TEST_F(StreamConnectionTest, AStreamOpenedAsTheLastOneEndsKeepsTheConnection) {
  Received first;
  Received next;
  MethodStreamCallbacks callbacks = first.callbacks();
  callbacks.onDone = [&] {
    ++first.done;
    async::scheduleMicrotask([&] {
      connection_.open("tavrixFilePersister", "findByIds", Json::object(), std::nullopt, next.callbacks());
    });
  };
  connection_.open("tavrixFilePersister", "findByIds", Json::object(), std::nullopt, std::move(callbacks));
  connector_.listener->onSocketOpen();
  connector_.receive(Json{{"type", "pong"}});
  const std::string cid = connector_.sentJson(1)["data"]["cid"];
  connector_.receive(message("omsr", {{"cid", cid}, {"res", "success"}, {"en", "tavrixFilePersister"}, {"m", "findByIds"}}));
  connector_.sent.clear();
  connector_.receive(message("cmsc", {{"en", "tavrixFilePersister"}, {"m", "findByIds"}, {"cid", cid}, {"cr", "done"}}));
  scheduler_.flushMicrotasks();  // the turn ends
  EXPECT_EQ(first.done, 1);
  EXPECT_FALSE(connector_.closed);
  EXPECT_EQ(connector_.connects, 1);
  EXPECT_EQ(connector_.sentTypes(), (std::vector<std::string>{"omsc"})) << "sent on the open connection at once";
  EXPECT_EQ(connection_.streamCount(), 1u);
}

// A stream that listens for its ending hears of it as the service's close
// arrives, before the values that came with it are read: the work it sets
// off (the next stream of a series) goes out first, then the values and the
// end follow in their order.
TEST_F(StreamConnectionTest, AStreamThatListensForItsEndingHearsOfItBeforeItsLastValuesAreRead) {
  std::vector<std::string> heard;
  std::vector<std::size_t> sentBeforeValue;
  Received next;
  MethodStreamCallbacks callbacks{
      treeElements([&](const Json& envelope) {
        heard.push_back("value " + envelope["data"].dump());
        sentBeforeValue.push_back(connector_.sent.size());
      }),
      [&](std::exception_ptr) { heard.push_back("error"); }, [&] { heard.push_back("done"); },
      [&] {
        heard.push_back("ending");
        async::scheduleMicrotask([&] {
          connection_.open("tavrixFilePersister", "findByIds", Json::object(), std::nullopt, next.callbacks());
        });
      }};
  const std::string cid = openFindByIds(std::move(callbacks));
  const Json names = {{"en", "tavrixFilePersister"}, {"m", "findByIds"}, {"cid", cid}};
  auto with = [&](Json extra) {
    Json data = names;
    data.update(extra);
    return data;
  };
  connector_.receive(message("omsr", with({{"res", "success"}})));
  for (int id : {1, 2}) {
    connector_.receive(message("msm", with({{"o", {{"className", "int"}, {"data", id}}}})));
  }
  EXPECT_TRUE(heard.empty()) << "kept until the end of the turn or of the stream";
  connector_.receive(message("cmsc", with({{"cr", "done"}})));
  EXPECT_EQ(heard, (std::vector<std::string>{"ending", "value 1", "value 2", "done"}));
  EXPECT_EQ(sentBeforeValue, (std::vector<std::size_t>{3, 3})) << "the next stream is asked for first";
  EXPECT_EQ(connector_.sentTypes(), (std::vector<std::string>{"ping", "omsc", "omsc"}));
  scheduler_.flushMicrotasks();  // the turn ends
  EXPECT_EQ(connection_.streamCount(), 1u);
  EXPECT_FALSE(connector_.closed);
}

// Messages kept for a stream that listens for its ending and has not been
// closed yet are read at the end of the turn.
TEST_F(StreamConnectionTest, MessagesKeptWithoutAnEndAreReadAtTheEndOfTheTurn) {
  Received received;
  MethodStreamCallbacks callbacks = received.callbacks();
  callbacks.onEnding = [] {};
  const std::string cid = openFindByIds(std::move(callbacks));
  connector_.receive(message(
      "msm", {{"en", "tavrixFilePersister"}, {"m", "findByIds"}, {"cid", cid}, {"o", {{"className", "int"}, {"data", 1}}}}));
  EXPECT_TRUE(received.values.empty());
  scheduler_.flushMicrotasks();  // the turn ends
  EXPECT_EQ(received.values.size(), 1u);
  EXPECT_EQ(received.done, 0);
}

// Only a close without an error is heard ahead; a failed stream hears of its
// failure in order, after its values, and whatever else the socket says
// (a binary message, its closing) comes after the messages kept before it.
TEST_F(StreamConnectionTest, MessagesKeptForTheEndOfTheTurnKeepTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(ScriptedConnector&, const Json& names)> then;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"closed with an error",
       [](ScriptedConnector& c, const Json& names) {
         Json data = names;
         data["cr"] = "error";
         c.receive(message("cmsc", data));
       },
       {"value", "error", "done"}},
      {"failed with an exception",
       [](ScriptedConnector& c, const Json& names) {
         Json data = names;
         data["ex"] = {{"className", "TavrixException"}, {"data", {{"errorType", 5}}}};
         c.receive(message("msse", data));
       },
       {"value", "error", "done"}},
      {"a binary message", [](ScriptedConnector& c, const Json&) { c.listener->onSocketBinaryMessage("\x01"); },
       {"value"}},
      {"the socket closed", [](ScriptedConnector& c, const Json&) { c.listener->onSocketClosed(); },
       {"value", "error", "done"}},
  };
  // Each case's stream may outlive its case (until the socket closes).
  std::deque<std::vector<std::string>> logs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string>& heard = logs.emplace_back();
    const std::string cid =
        openFindByIds({treeElements([&](const Json&) { heard.push_back("value"); }),
                       [&](std::exception_ptr) { heard.push_back("error"); }, [&] { heard.push_back("done"); },
                       [&] { heard.push_back("ending"); }});
    const Json names = {{"en", "tavrixFilePersister"}, {"m", "findByIds"}, {"cid", cid}};
    Json element = names;
    element["o"] = {{"className", "int"}, {"data", 1}};
    connector_.receive(message("msm", element));
    c.then(connector_, names);
    scheduler_.flushMicrotasks();
    EXPECT_EQ(heard, c.heard);
    scheduler_.flushMicrotasks();
    connector_.sent.clear();
  }
}

// The values of a stream cancelled while they waited for the end of the
// turn were sent before the service heard of the cancel: they go unanswered.
TEST_F(StreamConnectionTest, ValuesKeptForAStreamCancelledMeanwhileAreDropped) {
  Received received;
  MethodStreamCallbacks callbacks = received.callbacks();
  callbacks.onEnding = [] {};
  const std::string cid = openFindByIds(std::move(callbacks));
  const std::string key = cid + ":tavrixFilePersister:findByIds";
  connector_.receive(message(
      "msm", {{"en", "tavrixFilePersister"}, {"m", "findByIds"}, {"cid", cid}, {"o", {{"className", "int"}, {"data", 1}}}}));
  connection_.cancel(key);
  scheduler_.flushMicrotasks();
  EXPECT_TRUE(received.values.empty());
  EXPECT_EQ(connector_.sentTypes(), (std::vector<std::string>{"ping", "omsc", "cmsc"}));
  EXPECT_EQ(connector_.sentJson(2)["data"]["cr"], "done");
}

// Streams that end in any order, many open at once: each hears its own
// values and its end only, and the others stay open.
TEST_F(StreamConnectionTest, StreamsEndingInAnyOrderEachHearTheirOwnValues) {
  constexpr int kStreams = 6;
  std::vector<Received> received(kStreams);
  std::vector<std::string> cids;
  for (auto& r : received) cids.push_back(openStream(r, "tavrixFilePersister", "findByIds"));
  std::size_t open = kStreams;
  for (int i : {3, 0, 5, 1, 4, 2}) {
    const Json names = {{"en", "tavrixFilePersister"}, {"m", "findByIds"}, {"cid", cids[i]}};
    Json value = names;
    value["o"] = {{"className", "int"}, {"data", i}};
    connector_.receive(message("msm", value));
    Json close = names;
    close["cr"] = "done";
    connector_.receive(message("cmsc", close));
    EXPECT_EQ(connection_.streamCount(), --open) << i;
  }
  for (int i = 0; i < kStreams; ++i) {
    ASSERT_EQ(received[i].values.size(), 1u) << i;
    EXPECT_EQ(received[i].values[0]["data"], i);
    EXPECT_EQ(received[i].done, 1) << i;
  }
}

// Messages are kept only while a stream listens for its ending: once that
// stream has gone, by its end or by a cancel, they are read as they arrive.
TEST_F(StreamConnectionTest, OnceNoStreamListensForItsEndingMessagesAreReadAsTheyArrive) {
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "ended");
    Received listening, plain;
    MethodStreamCallbacks callbacks = listening.callbacks();
    callbacks.onEnding = [] {};
    const std::string cid = openFindByIds(std::move(callbacks));
    const Json names = {{"en", "tavrixFilePersister"}, {"m", "findByIds"}, {"cid", cid}};
    Json opened = names;
    opened["res"] = "success";
    connector_.receive(message("omsr", opened));
    const std::string plainCid = openStream(plain, "tavrixChat", "notifications");
    scheduler_.flushMicrotasks();
    if (cancelled) {
      connection_.cancel(wire::methodStreamKey(cid, "tavrixFilePersister", "findByIds"));
    } else {
      Json close = names;
      close["cr"] = "done";
      connector_.receive(message("cmsc", close));
    }
    scheduler_.flushMicrotasks();
    connector_.receive(message("msm", {{"en", "tavrixChat"}, {"m", "notifications"}, {"cid", plainCid},
                                       {"o", {{"className", "int"}, {"data", 1}}}}));
    EXPECT_EQ(plain.values.size(), 1u) << "read at once, not at the end of the turn";
    EXPECT_EQ(connection_.streamCount(), 1u);
    connection_.cancel(wire::methodStreamKey(plainCid, "tavrixChat", "notifications"));
    scheduler_.flushMicrotasks();
    connector_.sent.clear();
  }
}

TEST_F(StreamConnectionTest, ServiceEndsAStreamWithAnErrorOrAnException) {
  Received closedWithError;
  Received failed;
  Received other;
  std::string a = openStream(closedWithError, "tavrixCardPersister", "findByParentId");
  std::string b = openStream(failed, "tavrixUserPersister", "findByCustomerId");
  openStream(other);
  connector_.receive(message("cmsc", {{"en", "tavrixCardPersister"}, {"m", "findByParentId"}, {"cid", a}, {"cr", "error"}}));
  connector_.receive(message("msse", {{"en", "tavrixUserPersister"},
                                      {"m", "findByCustomerId"},
                                      {"cid", b},
                                      {"ex", {{"className", "TavrixException"}, {"data", {{"errorType", 5}}}}}}));
  EXPECT_TRUE(closedWithError.failedWith<ConnectionClosedError>());
  EXPECT_EQ(closedWithError.done, 1);
  ASSERT_TRUE(failed.failedWith<testing::TestServiceException>());
  EXPECT_EQ(failed.done, 1);
  EXPECT_EQ(other.done, 0);
  EXPECT_EQ(connection_.state(), StreamConnection::State::open);
}

TEST_F(StreamConnectionTest, RefusedOpeningsFailByTheirAnswer) {
  struct Case {
    const char* result;
    std::string text;
    int status;
  };
  for (const Case& c : {Case{"endpointNotFound", "Not found", 404}, Case{"authenticationFailed", "Unauthorized", 401},
                        Case{"authorizationDeclined", "Forbidden", 403},
                        Case{"invalidArguments", "Bad request", 400}}) {
    SCOPED_TRACE(c.result);
    Received received;
    connection_.open("tavrixChat", "notifications", Json::object(), std::nullopt, received.callbacks());
    connector_.sent.clear();
    connector_.listener->onSocketOpen();
    connector_.receive(Json{{"type", "pong"}});
    std::string cid = connector_.sentJson(1)["data"]["cid"];
    connector_.receive(message("omsr", {{"cid", cid}, {"res", c.result}, {"en", "tavrixChat"}, {"m", "notifications"}}));
    ASSERT_TRUE(received.failedWith<ClientError>());
    EXPECT_EQ(received.errorText(), c.text);
    EXPECT_EQ(received.done, 1);
    scheduler_.flushMicrotasks();  // the turn ends
    EXPECT_TRUE(connector_.closed) << "the last stream is gone";
  }
}

TEST_F(StreamConnectionTest, ValueForAnUnknownStreamIsRefusedAndTheConnectionStays) {
  Received received;
  openStream(received);
  connector_.receive(message("msm", {{"en", "tavrixChat"}, {"m", "notifications"}, {"cid", "gone"}, {"o", Json()}}));
  EXPECT_EQ(connector_.sent.back(),
            R"({"type":"cmsc","data":{"en":"tavrixChat","m":"notifications","cid":"gone","cr":"error"}})");
  EXPECT_EQ(connection_.state(), StreamConnection::State::open);
  EXPECT_EQ(received.done, 0);
}

// A stream's value is read as its message is: the fields that name the
// stream may come after the value or the message's kind after its data, and
// a value that the rest of its message leaves unreadable is not delivered.
TEST_F(StreamConnectionTest, ValuesReachTheirStreamWhateverTheOrderOfTheirMessage) {
  Received received;
  const std::string cid = openStream(received);
  const std::string key = R"("en":"tavrixServerTime","m":"notifications","cid":")" + cid + R"(")";
  const std::string value = R"({"className":"int","data":7})";
  struct Case {
    const char* name;
    std::string text;
    bool delivered;
  } cases[] = {
      {"the service's order", R"({"type":"msm","data":{)" + key + R"(,"o":)" + value + "}}", true},
      {"the value first", R"({"type":"msm","data":{"o":)" + value + "," + key + "}}", true},
      {"the kind after the data", R"({"data":{)" + key + R"(,"o":)" + value + R"(},"type":"msm"})", true},
      {"no JSON after the value", R"({"type":"msm","data":{)" + key + R"(,"o":)" + value + "}", false},
      {"another kind after the data", R"({"data":{)" + key + R"(,"o":)" + value + R"(},"type":"pong"})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    received.values.clear();
    connector_.listener->onSocketMessage(c.text);
    ASSERT_EQ(received.values.size(), c.delivered ? 1u : 0u);
    if (c.delivered) {
      EXPECT_EQ(received.values[0].dump(), value);
    }
  }
  EXPECT_EQ(connection_.state(), StreamConnection::State::open);
}

// A reader whose short cut does not take a value gets it once more, read
// carefully, and takes it once.
TEST_F(StreamConnectionTest, AReaderThatDeclinesAValueGetsItAgainCarefully) {
  struct Declining : StreamElementReader, EventReader {
    std::vector<std::string> steps;
    JsonEvents& begin(bool carefully) override {
      steps.push_back(carefully ? "carefully" : "begin");
      return *this;
    }
    void end() override { steps.push_back("end"); }
    void accept() override { steps.push_back("accept"); }
    void drop() override { steps.push_back("drop"); }
    void read(const JsonEvent& event) override {
      if (event.kind != JsonEvent::Kind::string) return;
      if (steps.back() == "begin") throw ReadAgain{};
      steps.push_back(*event.text);
    }
  };
  auto reader = std::make_shared<Declining>();
  Received received;
  connection_.open("tavrixServerTime", "notifications", Json::object(), std::nullopt,
                   {reader, [&](std::exception_ptr e) { received.error = e; }, [&] { ++received.done; }});
  connector_.listener->onSocketOpen();
  connector_.receive(Json{{"type", "pong"}});
  const std::string cid = connector_.sentJson(1)["data"]["cid"];
  connector_.receive(message("msm", {{"en", "tavrixServerTime"}, {"m", "notifications"}, {"cid", cid}, {"o", "x"}}));
  EXPECT_EQ(reader->steps, (std::vector<std::string>{"begin", "drop", "carefully", "x", "end", "accept"}));
  EXPECT_FALSE(received.error);
}

TEST_F(StreamConnectionTest, AnswersPingWithPong) {
  Received received;
  openStream(received);
  connector_.receive(Json{{"type", "ping"}});
  EXPECT_EQ(connector_.sent.back(), R"({"type":"pong"})");
}

// A value for the stream `cid`, nested `depth` levels deep in all.
std::string valueAtDepth(const std::string& cid, int depth) {
  const auto arrays = static_cast<std::size_t>(depth - 3);
  return R"({"type":"msm","data":{"en":"tavrixServerTime","m":"notifications","cid":")" + cid +
         R"(","o":{"className":"int","data":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}}}";
}

// What the client cannot read is answered with "brm" and passed over: the
// stream goes on and takes the next value.
TEST_F(StreamConnectionTest, UnreadableMessageIsAnsweredWithBadRequestAndTheStreamGoesOn) {
  const std::string longText = "{\"type\":\"" + std::string(100'000, 'x');
  // 255 bytes of "a", then a character of two bytes across the cut.
  const std::string cutInsideACharacter = std::string(255, 'a') + "\xC3\xA9" + std::string(10, 'b');
  struct Case {
    const char* name;
    std::function<std::string(const std::string& cid)> message;
    bool binary;
    // The text the answer quotes; by default the message's first bytes.
    std::optional<std::string> quoted;
  } cases[] = {
      {"no JSON", [](const std::string&) { return "not json"; }, false, {}},
      {"unknown kind", [](const std::string&) { return R"({"type":"hello","data":{}})"; }, false, {}},
      {"no data", [](const std::string&) { return R"({"type":"msm"})"; }, false, {}},
      {"no UTF-8", [](const std::string&) { return "\xF0"; }, false, "\xEF\xBF\xBD"},
      {"no UTF-8 inside a text", [](const std::string&) { return "{\"type\":\"p\xC3\"}"; }, false,
       "{\"type\":\"p\xEF\xBF\xBD\"}"},
      {"binary", [](const std::string&) { return R"({"type":"ping"})"; }, true, {}},
      {"nested too deep", [](const std::string& cid) { return valueAtDepth(cid, 513); }, false, {}},
      {"nested 100,000 deep", [](const std::string& cid) { return valueAtDepth(cid, 100'000); }, false, {}},
      {"long", [&](const std::string&) { return longText; }, false, {}},
      {"cut inside a character", [&](const std::string&) { return cutInsideACharacter; }, false, std::string(255, 'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Received received;
    connector_.sent.clear();
    const std::string cid = openStream(received);
    const std::string text = c.message(cid);
    if (c.binary) {
      connector_.listener->onSocketBinaryMessage(text);
    } else {
      connector_.listener->onSocketMessage(text);
    }
    Json brm = connector_.sentJson(connector_.sent.size() - 1);
    EXPECT_EQ(brm["type"], "brm");
    EXPECT_EQ(brm["data"]["req"], c.quoted.value_or(text.substr(0, wire::kQuotedBytes)));
    EXPECT_FALSE(received.error);
    EXPECT_FALSE(connector_.closed);
    EXPECT_EQ(connection_.state(), StreamConnection::State::open);

    Json envelope = {{"className", "int"}, {"data", 7}};
    connector_.receive(message("msm", {{"en", "tavrixServerTime"}, {"m", "notifications"}, {"cid", cid}, {"o", envelope}}));
    ASSERT_EQ(received.values.size(), 1u);
    EXPECT_EQ(received.values[0], envelope);
  }
}

TEST_F(StreamConnectionTest, UnreadableMessagesKeepTheConnectionAliveAndOpenIt) {
  Received received;
  connection_.open("tavrixChat", "notifications", Json::object(), std::nullopt, received.callbacks());
  connector_.listener->onSocketOpen();
  connector_.listener->onSocketBinaryMessage("\x01\x02");
  EXPECT_EQ(connection_.state(), StreamConnection::State::open) << "the service answered";
  scheduler_.advance(Millis(39999));
  connector_.listener->onSocketMessage("garbage");
  scheduler_.advance(Millis(39999));
  EXPECT_FALSE(received.error) << "each message restarts the idle time-out";
}

// Messages that the socket itself refuses end the connection; the service
// hears why first.
TEST_F(StreamConnectionTest, AMessageThatTheSocketRefusesIsAnsweredAndEndsTheConnection) {
  Received received;
  openStream(received);
  connector_.sent.clear();
  connector_.listener->onSocketMessageRefused("The service sent a text message that is no UTF-8");
  ASSERT_EQ(connector_.sent.size(), 1u);
  EXPECT_EQ(connector_.sent[0], R"({"type":"brm","data":{"req":""}})");
  EXPECT_EQ(received.errorText(), "Failed to listen: The service sent a text message that is no UTF-8");
  EXPECT_TRUE(received.failedWith<ListenError>());
  EXPECT_EQ(received.done, 1);
  EXPECT_EQ(connection_.state(), StreamConnection::State::closed);
}

// A message over the socket's limit, of which only the start arrives, is
// passed over and the connection goes on: a stream element tells its
// stream's reader, which goes on; a failure that would have ended its stream
// ends it with the size failure; a message whose start names no open stream
// is answered with "brm". The other stream hears nothing of any of it.
TEST_F(StreamConnectionTest, AMessageTooLargeIsPassedOverAndOnlyItsStreamHearsOfIt) {
  struct Refusals final : StreamElementReader {
    JsonTreeReader tree;
    int accepted = 0;
    std::vector<std::string> refusals;
    JsonEvents& begin(bool) override {
      tree.take();
      return tree;
    }
    void end() override {}
    void accept() override { ++accepted; }
    void drop() override {}
    void refused(std::exception_ptr error) override {
      try {
        std::rethrow_exception(error);
      } catch (const MessageTooLargeError& e) {
        refusals.push_back(e.what());
      } catch (...) {
        refusals.push_back("another failure");
      }
    }
  };
  const std::string tooLarge = "The service sent a message of 20000000 bytes, larger than the limit of 16777216 bytes";
  struct Case {
    const char* name;
    // The start of the message, given the connection id of the stream.
    std::function<std::string(const std::string& cid)> start;
    // What the stream heard: its refusals, whether it ended (and with the size failure).
    std::size_t refusals;
    bool ended;
    // What was answered.
    std::vector<std::string> sent;
  } cases[] = {
      {"an element", [](const std::string& cid) {
         return R"({"type":"msm","data":{"en":"tavrixFilePersister","m":"findByParentId","cid":")" + cid +
                R"(","o":{"className":"TavrixFile","data":{"name":"aaaa)";
       }, 1, false, {}},
      {"a failure of the stream", [](const std::string& cid) {
         return R"({"type":"msse","data":{"en":"tavrixFilePersister","m":"findByParentId","cid":")" + cid +
                R"(","ex":{"className":"TavrixServiceException","data":{"message":"aaaa)";
       }, 0, true, {}},
      {"an element of no open stream", [](const std::string&) {
         return std::string(R"({"type":"msm","data":{"en":"tavrixFilePersister","m":"findByParentId","cid":"gone","o":)");
       }, 0, false, {"brm"}},
      {"no stream's", [](const std::string&) { return std::string(R"({"type":"pong","data":"aaaa)"); }, 0, false, {"brm"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConnector connector;
    StreamConnection connection(scheduler_, connector, "ws://service/v1/websocket", &serialization_);
    Received other;
    connection.open("tavrixChat", "notifications", Json::object(), std::nullopt, other.callbacks());
    connector.listener->onSocketOpen();
    connector.receive(Json{{"type", "pong"}});
    auto reader = std::make_shared<Refusals>();
    Received received;
    connection.open("tavrixFilePersister", "findByParentId", Json::object(), std::nullopt,
                    {reader, [&](std::exception_ptr e) { received.error = e; }, [&] { ++received.done; }});
    const std::string otherCid = connector.sentJson(connector.sent.size() - 2)["data"]["cid"];
    const std::string cid = connector.sentJson(connector.sent.size() - 1)["data"]["cid"];
    connector.sent.clear();
    connector.listener->onSocketMessageTooLarge(c.start(cid), 20'000'000, 16 * 1024 * 1024);
    EXPECT_EQ(connection.state(), StreamConnection::State::open);
    EXPECT_EQ(connector.sentTypes(), c.sent);
    EXPECT_EQ(reader->refusals, std::vector<std::string>(c.refusals, tooLarge));
    EXPECT_EQ(received.done, c.ended ? 1 : 0);
    EXPECT_EQ(received.errorText(), c.ended ? tooLarge : "");
    EXPECT_FALSE(other.error);
    EXPECT_EQ(other.done, 0);
    EXPECT_EQ(connection.streamCount(), c.ended ? 1u : 2u);
    // Both streams still take their values.
    connector.receive(message("msm", {{"en", "tavrixChat"}, {"m", "notifications"}, {"cid", otherCid}, {"o", 1}}));
    EXPECT_EQ(other.values.size(), 1u);
    if (!c.ended) {
      connector.receive(message("msm", {{"en", "tavrixFilePersister"}, {"m", "findByParentId"}, {"cid", cid}, {"o", 2}}));
      EXPECT_EQ(reader->accepted, 1);
    }
  }
}

TEST_F(StreamConnectionTest, ValueNestedUpToTheLimitArrives) {
  Received received;
  std::string cid = openStream(received);
  connector_.listener->onSocketMessage(valueAtDepth(cid, 512));
  ASSERT_EQ(received.values.size(), 1u);
  EXPECT_EQ(received.values[0]["data"].dump(), std::string(509, '[') + std::string(509, ']'));
  EXPECT_EQ(connection_.state(), StreamConnection::State::open);
}

TEST_F(StreamConnectionTest, BadRequestFromTheServiceEndsTheConnection) {
  Received received;
  openStream(received);
  connector_.receive(message("brm", {{"req", "{oops"}}));
  EXPECT_EQ(received.errorText(), "Bad request message: {oops, closing connection");
  EXPECT_EQ(received.done, 1);
  EXPECT_TRUE(connector_.closed);
}

TEST_F(StreamConnectionTest, BadRequestTextMasksAQuotedKey) {
  Received received;
  connection_.open("tavrixChat", "notifications", Json::object(), std::string("Basic c2VjcmV0"), received.callbacks());
  connector_.listener->onSocketOpen();
  connector_.receive(Json{{"type", "pong"}});
  std::string omsc = connector_.sent.at(1);
  connector_.receive(message("brm", {{"req", omsc}}));
  EXPECT_EQ(received.errorText().find("c2VjcmV0"), std::string::npos) << received.errorText();
  EXPECT_EQ(received.errorText().rfind("Bad request message: {\"type\":\"omsc\"", 0), 0u) << received.errorText();
}

TEST_F(StreamConnectionTest, CancellingTheLastStreamClosesTheSocketAndTheNextStreamOpensANewOne) {
  Received first;
  openStream(first);
  std::string key = connection_.open("tavrixMailer", "notifications", Json::object(), std::nullopt, Received().callbacks());
  connection_.cancel(key);
  EXPECT_FALSE(connector_.closed);
  Json cmsc = connector_.sentJson(connector_.sent.size() - 1);
  EXPECT_EQ(cmsc["type"], "cmsc");
  EXPECT_EQ(cmsc["data"]["m"], "notifications");
  EXPECT_EQ(cmsc["data"]["cr"], "done");

  auto all = connection_.streamCount();
  EXPECT_EQ(all, 1u);
  Json omsc = connector_.sentJson(1);
  connection_.cancel(std::string(omsc["data"]["cid"]) + ":tavrixServerTime:notifications");
  scheduler_.flushMicrotasks();  // the turn ends
  EXPECT_TRUE(connector_.closed);
  EXPECT_EQ(first.done, 0) << "a cancelled stream hears nothing more";

  Received second;
  connector_.sent.clear();
  openStream(second);
  EXPECT_EQ(connector_.connects, 2);
}

TEST_F(StreamConnectionTest, ServiceClosingTheSocketEndsEveryStream) {
  Received a;
  Received b;
  openStream(a);
  openStream(b, "tavrixChat");
  connector_.listener->onSocketClosed();
  EXPECT_TRUE(a.failedWith<WebSocketClosedError>());
  EXPECT_TRUE(b.failedWith<WebSocketClosedError>());
  EXPECT_EQ(connection_.state(), StreamConnection::State::closed);
}

TEST_F(StreamConnectionTest, FailureToConnectCarriesTheCause) {
  Received received;
  connection_.open("tavrixChat", "notifications", Json::object(), std::nullopt, received.callbacks());
  connector_.listener->onSocketConnectFailed("Connection refused (errno = 111)", 111);
  ASSERT_TRUE(received.failedWith<ConnectError>());
  EXPECT_EQ(received.errorText(), "Failed to connect: Connection refused (errno = 111)");
  EXPECT_EQ(connection_.state(), StreamConnection::State::closed);
}

// Keep-alive timers, on virtual time.

TEST_F(StreamConnectionTest, NoAnswerToTheFirstPingWithinFiveSecondsFailsTheAttempt) {
  Received received;
  connection_.open("tavrixChat", "notifications", Json::object(), std::nullopt, received.callbacks());
  connector_.listener->onSocketOpen();
  scheduler_.advance(Millis(4999));
  EXPECT_FALSE(received.error);
  EXPECT_EQ(connection_.state(), StreamConnection::State::connecting);
  scheduler_.advance(Millis(1));
  EXPECT_TRUE(received.failedWith<ConnectionAttemptTimeoutError>());
  EXPECT_EQ(received.done, 1);
  EXPECT_TRUE(connector_.closed);
  EXPECT_EQ(connector_.sentTypes(), std::vector<std::string>{"ping"}) << "no opening was sent";
}

TEST_F(StreamConnectionTest, PingsEveryTwentySecondsAndEndsAfterFortySilentSeconds) {
  Received received;
  openStream(received);  // the last message from the service arrives at time 0
  auto pings = [&] {
    auto types = connector_.sentTypes();
    return std::count(types.begin(), types.end(), "ping");
  };
  EXPECT_EQ(pings(), 1);
  scheduler_.advance(Millis(20000));
  EXPECT_EQ(pings(), 2);
  scheduler_.advance(Millis(10000));
  connector_.receive(Json{{"type", "pong"}});  // at 30 s: the idle time-out starts again
  scheduler_.advance(Millis(39999));
  EXPECT_FALSE(received.error);
  EXPECT_EQ(pings(), 4);  // at 40 s and 60 s
  scheduler_.advance(Millis(1));
  EXPECT_TRUE(received.failedWith<IdleTimeoutError>());
  EXPECT_EQ(received.done, 1);
  EXPECT_TRUE(connector_.closed);
  EXPECT_EQ(scheduler_.pendingTimers(), 0u) << "no timer survives the connection";
}

}  // namespace
}  // namespace engine::rpc
