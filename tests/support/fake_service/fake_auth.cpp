/*
 * Keeps users, sign-in keys, pending accounts and reset codes in maps in memory and answers the
 * service's sign-in calls from them. Signing in stores the hash of a fresh random key and hands
 * the clear key to the caller; userForAuthorization later matches an authorization header against
 * that hash, until a sign-out handler erases the key. A new account and a password reset each take
 * two calls: the first mails a code, the second must bring it back.
 */
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/whole_number.h"

#include "engine/async/scheduler.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace tavrix::fake {

namespace {

// Gives two hex digits per byte: 16 bytes make a 32-character salt, 4 bytes an 8-character code.
// getentropy refuses more than 256 bytes at once, so a larger request ends in the exception.
std::string randomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (getentropy(raw.data(), raw.size()) != 0) throw std::runtime_error("no entropy");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : raw) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 15]);
  }
  return hex;
}

// Salt first, then secret; stored hashes match only while this order stays the same. The digest is
// 64 lower-case hex digits.
std::string sha256(std::string_view salt, std::string_view secret) {
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(salt.data()), static_cast<gssize>(salt.size()));
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(secret.data()), static_cast<gssize>(secret.size()));
  // The text belongs to the checksum, so it is copied before the checksum is freed.
  std::string digest = g_checksum_get_string(checksum);
  g_checksum_free(checksum);
  return digest;
}

// Folds ASCII letters only; the bytes of other UTF-8 characters stay as they are.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
  return out;
}

// A date-time as ISO-8601 text in UTC with milliseconds.
std::string isoUtc(std::int64_t millis) {
  GDateTime* time = g_date_time_new_from_unix_utc(millis / 1000);
  gchar* base = g_date_time_format(time, "%Y-%m-%dT%H:%M:%S");
  char fraction[8];
  // Adding 1000 keeps leading zeros: 45 ms becomes "1045", and the text after its first digit is
  // "045".
  auto end = std::to_chars(fraction, fraction + sizeof fraction, 1000 + millis % 1000).ptr;
  std::string out = std::string(base) + "." + std::string(fraction + 1, end) + "Z";
  g_free(base);
  g_date_time_unref(time);
  return out;
}

// Compares two texts in time that does not depend on where they differ.
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

// The handlers hold this, so the object must stay at its address for as long as the service can
// call them.
FakeAuth::FakeAuth(FakeService& service) {
  service.handle("auth.email", "authenticate", [this](const CallRequest& r) { return authenticate(r); });
  service.handle("auth.email", "createAccountRequest", [this](const CallRequest& r) { return createAccountRequest(r); });
  service.handle("auth.email", "createAccount", [this](const CallRequest& r) { return createAccount(r); });
  service.handle("auth.email", "initiatePasswordReset",
                 [this](const CallRequest& r) { return initiatePasswordReset(r); });
  service.handle("auth.email", "resetPassword", [this](const CallRequest& r) { return resetPassword(r); });

  service.handle("auth.status", "isSignedIn", [](const CallRequest& r) { return Json(r.user.has_value()); });
  service.handle("auth.status", "getUserInfo", [this](const CallRequest& r) {
    return r.user ? userInfo(r.user->userId) : Json();
  });
  service.handle("auth.status", "signOutDevice", [this](const CallRequest& r) {
    // Only the key this call came with goes; the user's other keys stay valid.
    if (r.user) keys_.erase(r.user->keyId);
    return Json();
  });
  service.handle("auth.status", "signOutAllDevices", [this](const CallRequest& r) {
    if (r.user) std::erase_if(keys_, [&](const auto& entry) { return entry.second.userId == r.user->userId; });
    return Json();
  });
  // The account behind a user record's authentication id; for signed-in callers only.
  service.handle("tavrixUserPersister", "findUserInfoByAuthId", [this](const CallRequest& r) {
    r.requireUser();
    // A missing or non-integer authId gives null, the same answer as an unknown id.
    const Json id = r.arguments.value("authId", Json());
    return id.is_number_integer() ? userInfo(id.get<std::int64_t>()) : Json();
  });
}

std::int64_t FakeAuth::addUser(std::string_view userName, std::string_view email, std::string_view password,
                               bool blocked) {
  User user;
  user.id = nextUserId_++;
  user.userName = userName;
  user.email = email;
  user.salt = randomHex(16);
  user.passwordHash = sha256(user.salt, password);
  user.createdMillis = engine::async::nowMillis();
  user.blocked = blocked;
  users_[user.id] = user;
  return user.id;
}

// Keys stay in place: userForAuthorization reads the flag at each call, so a block works from the
// next request on, and lifting it revives the old keys. An unknown id is ignored.
void FakeAuth::setBlocked(std::int64_t userId, bool blocked) {
  auto it = users_.find(userId);
  if (it != users_.end()) it->second.blocked = blocked;
}

// Expects "Basic " and the base64 of "keyId:key"; decoded text "7:ab" means key 7 with the secret
// "ab". Each failed step gives the same empty result, so the caller can't tell a bad header from
// an unknown key or a blocked user.
std::optional<SignedInUser> FakeAuth::userForAuthorization(const std::optional<std::string>& header) const {
  static constexpr std::string_view kBasic = "Basic ";
  if (!header || header->compare(0, kBasic.size(), kBasic) != 0) return std::nullopt;
  gsize length = 0;
  guchar* decoded = g_base64_decode(header->c_str() + kBasic.size(), &length);
  std::string keyText(reinterpret_cast<const char*>(decoded), length);
  g_free(decoded);
  auto colon = keyText.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const auto read = wholeNumber(std::string_view(keyText).substr(0, colon), 1, std::numeric_limits<std::int64_t>::max());
  if (!read) return std::nullopt;
  const std::int64_t keyId = *read;
  auto key = keys_.find(keyId);
  if (key == keys_.end()) return std::nullopt;
  // The hash must be built exactly as authenticate builds it when it stores the key.
  if (!sameText(key->second.keyHash, sha256("", std::string_view(keyText).substr(colon + 1)))) return std::nullopt;
  auto user = users_.find(key->second.userId);
  if (user == users_.end() || user->second.blocked) return std::nullopt;
  return SignedInUser{user->second.id, keyId, user->second.userName, user->second.email};
}

// Reading does not use the code up, and it stays here after the account or reset is done.
std::optional<std::string> FakeAuth::verificationCode(std::string_view email) const {
  auto it = mailedCodes_.find(lower(email));
  if (it == mailedCodes_.end()) return std::nullopt;
  return it->second;
}

std::string FakeAuth::storedCredential(std::int64_t userId) const {
  auto it = users_.find(userId);
  return it == users_.end() ? std::string() : it->second.salt + "$" + it->second.passwordHash;
}

// Salt and hash are left out, since this record goes to clients.
Json FakeAuth::userInfo(std::int64_t userId) const {
  auto it = users_.find(userId);
  if (it == users_.end()) return Json();
  const User& user = it->second;
  Json info;
  info["__className__"] = "auth.UserInfo";
  info["id"] = user.id;
  info["userName"] = user.userName;
  info["email"] = user.email;
  info["created"] = isoUtc(user.createdMillis);
  info["scopeNames"] = Json::array();
  info["blocked"] = user.blocked;
  return info;
}

// Walks users in id order, so the lowest id wins if two share an address. The pointer leads into
// the map and stays valid while that user is in it.
FakeAuth::User* FakeAuth::findByEmail(std::string_view email) {
  auto wanted = lower(email);
  for (auto& [id, user] : users_) {
    if (lower(user.email) == wanted) return &user;
  }
  return nullptr;
}

void FakeAuth::mail(const std::string& email, const std::string& code) {
  // Stored before the mailer runs, so a mailer that asks verificationCode gets this code. A newer
  // code replaces the older one, whichever of the two kinds it is.
  mailedCodes_[lower(email)] = code;
  if (mailer_) mailer_(email, code);
}

Json FakeAuth::authenticate(const CallRequest& request) {
  Json response;
  response["__className__"] = "auth.AuthenticationResponse";
  User* user = findByEmail(textMember(request.arguments, "email"));
  // An unknown address and a wrong password get the same answer; "blocked" is told only to a
  // caller with the right password.
  if (!user || !sameText(user->passwordHash, sha256(user->salt, textMember(request.arguments, "password")))) {
    response["success"] = false;
    response["failReason"] = "invalidCredentials";
    return response;
  }
  if (user->blocked) {
    response["success"] = false;
    response["failReason"] = "blocked";
    return response;
  }
  std::int64_t keyId = nextKeyId_++;
  std::string key = randomHex(32);
  // The clear key leaves in this response alone. Each sign-in adds a key, so one user can hold
  // several.
  keys_[keyId] = Key{user->id, sha256("", key)};
  response["success"] = true;
  response["keyId"] = keyId;
  response["key"] = key;
  response["userInfo"] = userInfo(user->id);
  return response;
}

Json FakeAuth::createAccountRequest(const CallRequest& request) {
  std::string email = textMember(request.arguments, "email");
  std::string password = textMember(request.arguments, "password");
  if (email.empty() || email.find('@') == std::string::npos || password.empty() || findByEmail(email)) {
    return false;
  }
  AccountRequest pending;
  pending.userName = textMember(request.arguments, "userName");
  pending.email = email;
  pending.salt = randomHex(16);
  pending.passwordHash = sha256(pending.salt, password);
  pending.code = randomHex(4);
  // Must come before the move below, which empties pending. A second request for the address
  // replaces the first, and its code with it.
  mail(email, pending.code);
  accountRequests_[lower(email)] = std::move(pending);
  return true;
}

Json FakeAuth::createAccount(const CallRequest& request) {
  auto it = accountRequests_.find(lower(textMember(request.arguments, "email")));
  // The address is checked again because a user may have been added since the request. A wrong
  // code leaves the request in place for another try.
  if (it == accountRequests_.end() || !sameText(it->second.code, textMember(request.arguments, "verificationCode")) ||
      findByEmail(it->second.email)) {
    return Json();
  }
  User user;
  user.id = nextUserId_++;
  user.userName = it->second.userName;
  user.email = it->second.email;
  user.salt = it->second.salt;
  user.passwordHash = it->second.passwordHash;
  user.createdMillis = engine::async::nowMillis();
  users_[user.id] = user;
  accountRequests_.erase(it);
  return userInfo(user.id);
}

Json FakeAuth::initiatePasswordReset(const CallRequest& request) {
  User* user = findByEmail(textMember(request.arguments, "email"));
  if (!user) return false;
  std::string code = randomHex(4);
  // Drops the user's earlier codes, so at most one reset code per user works.
  std::erase_if(resetCodes_, [&](const auto& entry) { return entry.second == user->id; });
  resetCodes_[code] = user->id;
  mail(user->email, code);
  return true;
}

Json FakeAuth::resetPassword(const CallRequest& request) {
  std::string password = textMember(request.arguments, "password");
  auto it = resetCodes_.find(textMember(request.arguments, "verificationCode"));
  // An empty password is refused before the code is used up, so the same code still works
  // afterwards.
  if (it == resetCodes_.end() || password.empty()) return false;
  // The user is looked up before the erase, which invalidates the iterator.
  auto user = users_.find(it->second);
  resetCodes_.erase(it);
  if (user == users_.end()) return false;
  user->second.salt = randomHex(16);
  user->second.passwordHash = sha256(user->second.salt, password);
  return true;
}

}  // namespace tavrix::fake
