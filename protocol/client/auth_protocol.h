#pragma once

// The authentication module's classes ("auth."-prefixed on the wire) as
// models of the service protocol, so that the class-name registry decodes
// them through its module hook.

#include <memory>
#include <string>

#include "core/values/serializable_model.h"
#include "engine/rpc/auth/auth_records.h"

namespace tavrix {

class AuthUserInfoModel : public SerializableModel {
 public:
  explicit AuthUserInfoModel(std::shared_ptr<const engine::rpc::auth::UserInfo> info) : info_(std::move(info)) {}
  const engine::rpc::auth::UserInfo& info() const { return *info_; }
  ValueMapPtr toJson() const override;
  std::string className() const override;

 private:
  std::shared_ptr<const engine::rpc::auth::UserInfo> info_;
};

class AuthResponseModel : public SerializableModel {
 public:
  explicit AuthResponseModel(engine::rpc::auth::AuthenticationResponse response) : response_(std::move(response)) {}
  const engine::rpc::auth::AuthenticationResponse& response() const { return response_; }
  ValueMapPtr toJson() const override;
  std::string className() const override;

 private:
  engine::rpc::auth::AuthenticationResponse response_;
};

// Registers the module with ServiceProtocol (done once, at load time; calling
// it again does nothing).
void registerAuthProtocol();

}  // namespace tavrix
