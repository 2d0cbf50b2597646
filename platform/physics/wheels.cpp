#include "platform/physics/wheels.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <vector>

#include "platform/core/object.h"
#include "platform/core/schema.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet's vehicle frame: x right, y up, z forward, as the engine's. An axle pointing left
// makes a positive engine force push forward.
const btVector3 kWheelDown(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

// The wheel rays of one car: the nearest hit that is none of the car's own colliders,
// triggers left out.
class WheelRays : public btVehicleRaycaster {
 public:
  WheelRays(WorldImpl& world, Ref<Rigidbody> car) : world_(world), car_(car) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    const Rigidbody* car = car_.get();
    const Vec3 origin = toVec(from), along = toVec(to - from);
    const float length = glm::length(along);
    RayHit hit;
    if (!car || !(length > 0) ||
        !world_.raycastPast(*car, {origin, along, length, kAllLayers, TriggerQuery::Ignore}, hit))
      return nullptr;
    result.m_hitPointInWorld = toBt(hit.point);
    result.m_hitNormalInWorld = toBt(hit.normal);
    result.m_distFraction = hit.distance / length;
    return hit.collider;  // Bullet only asks whether there is one
  }

 private:
  WorldImpl& world_;
  Ref<Rigidbody> car_;
};

// What one wheel is asked to do; kept apart from Bullet's wheel, which a rebuild replaces.
struct WheelDrive {
  float engineForce = 0;
  float brakeForce = 0;
  float steerDegrees = 0;
};

btRaycastVehicle::btVehicleTuning tuningOf(const Suspension& s) {
  btRaycastVehicle::btVehicleTuning t;
  t.m_suspensionStiffness = s.stiffness;
  t.m_suspensionCompression = s.compressionDamping;
  t.m_suspensionDamping = s.relaxationDamping;
  t.m_maxSuspensionTravelCm = s.maxTravel * 100;
  t.m_frictionSlip = s.grip;
  t.m_maxSuspensionForce = s.maxForce;
  return t;
}

}  // namespace

struct WheelRig::Impl {
  Ref<Rigidbody> body;
  std::vector<WheelMount> mounts;
  std::vector<WheelDrive> drives;
  Suspension suspension;
  std::unique_ptr<WheelRays> rays;
  std::unique_ptr<btRaycastVehicle> vehicle;
  // The Bullet body and centre-of-mass frame the vehicle was built on.
  btRigidBody* chassis = nullptr;
  btTransform principal = btTransform::getIdentity();

  // Bullet's wheels hang off the body's centre-of-mass frame, so they are built anew whenever
  // the world gives the body a new Bullet body or a new centre of mass.
  void buildOn(btRigidBody& rigid, const btTransform& centre) {
    chassis = &rigid;
    principal = centre;
    const btRaycastVehicle::btVehicleTuning tuning = tuningOf(suspension);
    vehicle = std::make_unique<btRaycastVehicle>(tuning, &rigid, rays.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    const btTransform toChassis = centre.inverse();
    for (const WheelMount& m : mounts) {
      btWheelInfo& w = vehicle->addWheel(toChassis * toBt(m.position), toChassis.getBasis() * kWheelDown,
                                         toChassis.getBasis() * kWheelAxle, m.restLength, m.radius, tuning, m.steered);
      w.m_rollInfluence = suspension.rollInfluence;
    }
  }

  // Only the engine moves a car at rest: brakes and steering wait until it moves.
  bool pushed() const {
    for (const WheelDrive& d : drives)
      if (d.engineForce != 0) return true;
    return false;
  }
};

WheelRig::WheelRig() : impl_(std::make_unique<Impl>()) {}
WheelRig::~WheelRig() = default;

void WheelRig::mount(Rigidbody& body, std::span<const WheelMount> wheels, const Suspension& suspension) {
  Impl& r = *impl_;
  r.body = &body;
  r.mounts.assign(wheels.begin(), wheels.end());
  r.drives.assign(wheels.size(), {});
  r.suspension = suspension;
  r.rays = std::make_unique<WheelRays>(body.scene().system<PhysicsWorld>().impl(), r.body);
  r.vehicle.reset();
  r.chassis = nullptr;
}

size_t WheelRig::size() const { return impl_->mounts.size(); }

void WheelRig::drive(size_t i, float engineForce, float brakeForce, float steerDegrees) {
  if (i < impl_->drives.size()) impl_->drives[i] = {engineForce, brakeForce, steerDegrees};
}

void WheelRig::step(float dt) {
  Impl& r = *impl_;
  const Rigidbody* body = r.body.get();
  if (!body || r.mounts.empty() || !(dt > 0)) return;
  btTransform centre;
  btRigidBody* rigid = body->scene().system<PhysicsWorld>().impl().syncedBody(*body, centre);
  if (!rigid || rigid->isStaticOrKinematicObject()) return;
  if (!r.vehicle || rigid != r.chassis || !(centre == r.principal)) r.buildOn(*rigid, centre);
  // A car at rest that nobody drives sleeps with its body: no rays, no pushes.
  if (r.pushed()) rigid->activate(true);
  if (!rigid->isActive()) return;
  btRaycastVehicle& v = *r.vehicle;
  for (int i = 0; i < v.getNumWheels(); ++i) {
    const WheelDrive& d = r.drives[static_cast<size_t>(i)];
    v.applyEngineForce(d.engineForce, i);
    // Bullet's brake is the largest impulse of one step: a force times the step.
    v.setBrake(d.brakeForce * dt, i);
    v.setSteeringValue(glm::radians(d.steerDegrees), i);
  }
  v.updateVehicle(dt);
}

WheelContact WheelRig::contact(size_t i) const {
  const btRaycastVehicle* v = impl_->vehicle.get();
  if (!v || i >= static_cast<size_t>(v->getNumWheels())) return {};
  const btWheelInfo::RaycastInfo& info = v->getWheelInfo(static_cast<int>(i)).m_raycastInfo;
  return {info.m_isInContact, info.m_suspensionLength, toVec(info.m_contactPointWS)};
}

void registerWheelTypes(TypeRegistry& registry) {
  registry.record<WheelMount>("WheelMount")
      .field("position", &WheelMount::position, "the top of its suspension, in the body object's frame, metres")
      .field("radius", &WheelMount::radius, "metres")
      .field("restLength", &WheelMount::restLength, "the suspension's length unloaded, metres")
      .field("steered", &WheelMount::steered, "turns with the steering")
      .field("driven", &WheelMount::driven, "the engine turns it");
  registry.record<Suspension>("Suspension")
      .field("stiffness", &Suspension::stiffness, "spring force per metre of compression, per kilogram of the body")
      .field("compressionDamping", &Suspension::compressionDamping, "damping while the spring shortens, per kilogram")
      .field("relaxationDamping", &Suspension::relaxationDamping, "damping while it lengthens, per kilogram")
      .field("maxTravel", &Suspension::maxTravel, "metres the wheel moves from its rest length, either way")
      .field("maxForce", &Suspension::maxForce, "newtons one spring pushes at most")
      .field("grip", &Suspension::grip, "the tyre's friction: its largest push per unit of its load")
      .field("rollInfluence", &Suspension::rollInfluence,
             "how much of the tyres' sideways push rolls the body: 0 never, 1 as a real car would");
}

}  // namespace engine
