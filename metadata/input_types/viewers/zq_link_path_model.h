#pragma once

// The readable path of the record a link field points at, asked of the
// service: the names of the folders from the top down, each followed by "/",
// then the file's name and, when the file has one, ", " and its branch name
// ("Shop/Posters/summer.pdf, Utrecht"); a folder's path ends in "/"
// ("Shop/Posters/"), a trunk's folder path does not ("Shop/Posters").
//
// The model belongs to the state of the viewer that shows the path: it asks
// when told the value, keeps the text, notifies, and writes the text where
// the record list's text filter finds it: the shared cache entry of the
// shown record. The record itself is never changed. An answer that comes
// after dispose is dropped.
//
//   model->resolve(record, "template", Value(412));
//   model->text();  // "" until the answer, then the path

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class IDatabaseObject;
class SimpleCaching;
class TavrixFileStackResult;
class TavrixFolder;
class ZQUserInfoModel;

struct ZQLinkPathServices {
  std::shared_ptr<Client> client{};
  // None outside a session: nothing is cached.
  std::shared_ptr<SimpleCaching> cache{};
  std::shared_ptr<ZQUserInfoModel> user{};
  // The file field that holds a DNA file's branch name.
  std::string branchField = "filiaalnaam";
};

class ZQLinkPathModel final : public ZQChangeNotifier {
 public:
  enum class Kind {
    // A file or a print template: the file's stack, the record's field and
    // the cache entry written, the record's customer asked.
    file,
    // A folder: the folder's stack ending in "/", the cache entry written.
    folder,
    // The folder of a trunk order button: the stack without the closing
    // "/", of the effective customer, nothing written.
    trunk,
  };

  ZQLinkPathModel(Kind kind, ZQLinkPathServices services);
  ~ZQLinkPathModel() override;

  // Asks for the path of the record the value links (nothing for a value
  // that is not a record id); the answer replaces the text.
  void resolve(std::shared_ptr<IDatabaseObject> record, std::string fieldName, const Value& value);
  // The text shown: empty at first, the path once resolved; setText shows a
  // raw value until the answer comes.
  const std::string& text() const { return text_; }
  void setText(std::string text);

  // The texts of the answers.
  static std::string filePath(const TavrixFileStackResult& stack, std::string_view branchField);
  static std::string folderPath(const std::vector<std::shared_ptr<TavrixFolder>>& folders, bool closingSlash);
  // The shared cache's key of a record: its class name, "_" and its id.
  static std::string cacheKey(const IDatabaseObject& record);
  // The customer to ask for the record: its own, a customer's own id, else
  // the effective customer.
  static std::int64_t customerOf(const IDatabaseObject& record, const ZQUserInfoModel* user);

  void dispose() override;

 private:
  engine::async::Future<void> ask(std::shared_ptr<IDatabaseObject> record, std::string fieldName, std::int64_t id);
  void answered(const std::shared_ptr<IDatabaseObject>& record, const std::string& fieldName, std::string text);

  Kind kind_;
  ZQLinkPathServices services_;
  std::string text_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
