/*
 * Registers the types of Fixtures.h once, in a source file, because the header is included by
 * several; the macro chosen fixes each type's category.
 */
#include "Fixtures.h"

ENGINE_REGISTER_TYPE(AssetTesting::Orbit);
ENGINE_REGISTER_DATA_ASSET(AssetTesting::Info);
ENGINE_REGISTER_COMPONENT(AssetTesting::Probe);
ENGINE_REGISTER_COMPONENT(AssetTesting::Target);
ENGINE_REGISTER_COMPONENT(AssetTesting::DerivedTarget);
ENGINE_REGISTER_COMPONENT(AssetTesting::AwakeWatcher);
ENGINE_REGISTER_COMPONENT(AssetTesting::WideTransform);
ENGINE_REGISTER_COMPONENT(AssetTesting::WideUser);
ENGINE_REGISTER_COMPONENT(AssetTesting::Spawner);
