/*
 * GetTransform and Name read the owning object, so they need an attached component, while
 * GetTypeInfo looks up the concrete class.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

const std::string& Component::Name() const { return _gameObject->Name(); }

const TypeInfo* Component::GetTypeInfo() const { return TypeRegistry::Find(typeid(*this)); }

}  // namespace engine
