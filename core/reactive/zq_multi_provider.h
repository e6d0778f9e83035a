#pragma once

// Nests a list of providers around one child: the first is the outermost,
// the last wraps the child directly, so each provider's create sees the
// providers before it in the list and none after it. A builder, when given,
// runs below all of them and receives the given child.

#include <functional>
#include <memory>
#include <vector>

#include "core/reactive/zq_provider.h"

namespace tavrix {

// The value provided by a ZQMultiProvider given no providers.
class NullProvider {};

struct ZQMultiProviderParams {
  engine::view::KeyPtr key{};
  std::vector<std::shared_ptr<const ZQNestable>> providers{};
  ViewPtr child{};
  std::function<ViewPtr(BuildContext&, const ViewPtr& child)> builder{};
};

class ZQMultiProvider final : public engine::view::StatelessView {
 public:
  explicit ZQMultiProvider(ZQMultiProviderParams params);

  static std::shared_ptr<const ZQMultiProvider> make(ZQMultiProviderParams params) {
    return std::make_shared<const ZQMultiProvider>(std::move(params));
  }

  ViewPtr build(BuildContext& context) const override;

  const std::vector<std::shared_ptr<const ZQNestable>>& providers() const { return providers_; }

 private:
  std::vector<std::shared_ptr<const ZQNestable>> providers_;
  ViewPtr child_;
};

}  // namespace tavrix
