// A component that nothing refers to by symbol: its registration must still reach every
// executable that links this library.
#include "engine/assets/Reflect.h"

namespace AssetTesting {

class LinkedOnly : public Engine::Component {
public:
    int value = 0;
    static void Reflect(Engine::TypeBuilder<LinkedOnly>& type) { type.Field("value", &LinkedOnly::value); }
};

}  // namespace AssetTesting

ENGINE_REGISTER_COMPONENT(AssetTesting::LinkedOnly);
