#pragma once
// The root of everything an archive stores as an object: a run-time class
// (name and schema number) and a Serialize that both writes and reads.
// Classes are created on load by name from the registry, which each library
// fills through its own explicit registration function.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vel {

class Archive;

struct RuntimeClass {
  const char* name;
  uint16_t schema;
};

class Serializable {
 public:
  virtual ~Serializable() = default;
  virtual void Serialize(Archive& ar) = 0;
  virtual const RuntimeClass& GetRuntimeClass() const = 0;

  // Lets records default their own comparison; the base holds no data.
  bool operator==(const Serializable&) const = default;
};

class ClassRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Serializable>()>;

  struct Entry {
    const RuntimeClass* runtimeClass;
    Factory create;
  };

  static ClassRegistry& Instance();

  template <class T>
  void Register() {
    Add(T::StaticRuntimeClass(), [] { return std::unique_ptr<Serializable>(new T()); });
  }
  // Registering a name twice keeps the first entry: registration functions
  // may run more than once (every test fixture calls them).
  void Add(const RuntimeClass& runtimeClass, Factory create);
  const Entry* Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace vel

// Inside a class body: declares its run-time class.
#define VEL_DECLARE_SERIAL(Class)                                        \
 public:                                                                 \
  static const ::vel::RuntimeClass& StaticRuntimeClass();                \
  const ::vel::RuntimeClass& GetRuntimeClass() const override {          \
    return StaticRuntimeClass();                                         \
  }

// In the class's .cpp: defines its run-time class with its schema number.
#define VEL_IMPLEMENT_SERIAL(Class, schemaNumber)                        \
  const ::vel::RuntimeClass& Class::StaticRuntimeClass() {               \
    static const ::vel::RuntimeClass runtimeClass{#Class, schemaNumber}; \
    return runtimeClass;                                                 \
  }
