// The crowd's update and the agents' requests. The crowd owns where agents are on the
// mesh; each update it first takes up where their objects really are, so a controller that
// met something, or game code that moved an object, is never fought.
#include "platform/navigation/nav_crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/parallel.h"
#include "platform/navigation/crowd.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"

namespace engine {
namespace {

constexpr float kSamePlace = 1e-4f;
constexpr float kTurningSpeed = 0.01f;  // metres per second below which the facing holds
constexpr float kDestinationReach = 5;  // metres around a destination searched for the mesh
constexpr int kMostStraightPathPoints = 256;
constexpr float kNeighbourReach = 8;   // agent radii within which agents avoid each other
constexpr size_t kFewestShared = 256;  // agents worth taking up or moving on all cores (measured on the horde)
constexpr size_t kMovesATask = 32;

Vec3 toVec(const float* v) { return {v[0], v[1], v[2]}; }

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The controller that moves the agent's object, if it is in the physics world.
CharacterController* inWorld(CharacterController* cc) { return cc && cc->inWorld() ? cc : nullptr; }

// The bottom of a controller's capsule, placed as the physics world places it: upright, at the
// object's position plus its rotated, scaled centre.
Vec3 capsuleBottom(const CharacterController& cc) {
  const Transform& t = cc.transform();
  const Vec3 scale = t.lossyScale();
  const float r = std::abs(cc.radius) * std::max(std::abs(scale.x), std::abs(scale.z));
  const float half = std::max(std::abs(cc.height * scale.y), 2 * r) * 0.5f;
  return t.position() + t.rotation() * (cc.center * scale) - Vec3(0, half, 0);
}

// The point of the object that stands on the mesh: its position, or its controller's bottom.
Vec3 footOf(const NavAgent& agent, const CharacterController* cc) {
  return cc ? capsuleBottom(*cc) : agent.transform().position();
}

void putFootAt(NavAgent& agent, const CharacterController* cc, Vec3 point) {
  Transform& t = agent.transform();
  if (cc)
    t.setPosition(t.position() + point + Vec3(0, cc->skinWidth, 0) - capsuleBottom(*cc));
  else
    t.setPosition(point);
}

dtCrowdAgentParams paramsOf(const NavAgent& agent, bool halted) {
  dtCrowdAgentParams p{};
  p.radius = std::max(agent.radius, 0.0f);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = halted ? 0 : std::max(agent.speed, 0.0f);
  const float reach = std::max(p.radius, 0.1f);
  p.collisionQueryRange = reach * kNeighbourReach;
  p.separationWeight = 2;
  return p;
}

// Level turns only: the object yaws about the world's up toward its velocity, whatever its tilt.
void turnToward(Transform& t, Vec3 velocity, float degreesPerSecond, float dt) {
  if (std::hypot(velocity.x, velocity.z) < kTurningSpeed) return;
  const Vec3 forward = t.forward();
  if (std::hypot(forward.x, forward.z) < 1e-4f) return;  // facing straight up or down: no heading
  const float wanted = glm::degrees(std::atan2(velocity.x, velocity.z));
  const float heading = glm::degrees(std::atan2(forward.x, forward.z));
  const float most = std::max(degreesPerSecond, 0.0f) * dt;
  const float turn = std::clamp(std::remainder(wanted - heading, 360.0f), -most, most);
  if (turn != 0) t.rotate(kUp, turn, Space::World);
}

}  // namespace

NavCrowd::NavCrowd(Scene& scene) : scene_(scene) {}
NavCrowd::~NavCrowd() = default;

const NavMesh* NavCrowd::mesh() {
  prepare();
  return mesh_.get();
}

// ---- the mesh and the crowd ----

bool NavCrowd::prepare() {
  if (built_) return crowd_ != nullptr;
  built_ = true;
  const auto began = std::chrono::steady_clock::now();
  const NavGeometry geometry = collectStaticGeometry(scene_);
  mesh_ = NavMesh::build(geometry, scene_.settings.navMesh);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  if (!mesh_) {
    log().info("navigation mesh of '{}': nothing walkable in {} static colliders; agents stay off the mesh",
               scene_.name(), geometry.colliders);
    return false;
  }
  log().info(
      "navigation mesh of '{}': {} tiles, {} polygons, {} KiB; static colliders {}, triangles {}; built in "
      "{:.1f} ms",
      scene_.name(), mesh_->tileCount(), mesh_->polygonCount(), mesh_->bytes() / 1024, geometry.colliders,
      geometry.triangles.size() / 3, ms);
  makeCrowd();
  for (const Ref<NavAgent>& r : agents_)
    if (NavAgent* a = r.get()) place(*a);
  return true;
}

void NavCrowd::makeCrowd() {
  float widest = scene_.settings.navMesh.agentRadius;
  for (const Ref<NavAgent>& r : agents_)
    if (const NavAgent* a = r.get()) widest = std::max(widest, a->radius);
  // Neighbour cells as wide as the widest agent's neighbour reach: a search reads a few cells.
  crowd_ = std::make_unique<Crowd>(*mesh_, mediumAvoidance(), std::max(widest, 0.1f) * kNeighbourReach);
}

bool NavCrowd::place(NavAgent& a) {
  NavPoint at;
  if (!mesh_->nearest(footOf(a, inWorld(a.controller())), standingReach(), at)) return false;
  const int index = crowd_->add(at, paramsOf(a, halted(a)));
  if (index < 0) return false;
  a.crowdIndex_ = index;
  if (a.wantsPath_) a.requestPending_ = a.pathPending_ = true;
  return true;
}

void NavCrowd::drop(NavAgent& a) {
  if (a.crowdIndex_ >= 0 && crowd_) crowd_->remove(a.crowdIndex_);
  a.crowdIndex_ = -1;
  a.velocity_ = Vec3(0);
  a.hasPath_ = a.pathPending_ = a.requestPending_ = false;
}

// ---- membership and requests ----

void NavCrowd::join(NavAgent& a) {
  agents_.push_back(&a);
  if (crowd_) place(a);
}

void NavCrowd::leave(NavAgent& a) {
  drop(a);
  std::erase(agents_, Ref<NavAgent>(&a));
}

bool NavCrowd::setDestination(NavAgent& a, Vec3 target) {
  if (!prepare() || (a.crowdIndex_ < 0 && !place(a))) return false;
  NavPoint at;
  if (!nearestDestination(target, at)) return false;
  a.destination_ = at.position;
  a.destinationPolygon_ = at.polygon;
  a.wantsPath_ = a.requestPending_ = a.pathPending_ = true;
  return true;
}

void NavCrowd::resetPath(NavAgent& a) {
  a.wantsPath_ = a.requestPending_ = a.hasPath_ = a.pathPending_ = false;
  if (a.crowdIndex_ >= 0 && crowd_) crowd_->resetMoveTarget(a.crowdIndex_);
}

bool NavCrowd::warp(NavAgent& a, Vec3 position) {
  NavPoint at;
  if (!prepare() || !mesh_->nearest(position, standingReach(), at)) return false;
  drop(a);
  a.wantsPath_ = false;
  putFootAt(a, inWorld(a.controller()), at.position);
  return place(a);
}

float NavCrowd::remainingDistance(const NavAgent& a) {
  if (a.pathPending_) return INFINITY;
  if (!a.hasPath_ || a.crowdIndex_ < 0 || !crowd_) return 0;
  const dtCrowdAgent& ag = crowd_->agent(a.crowdIndex_);
  bool whole = false;
  const float near = cornerDistance(ag, whole);
  if (whole) return near;
  // The crowd looks a few corners ahead only; the rest of the way follows the corridor.
  float points[kMostStraightPathPoints * 3];
  int count = 0;
  mesh_->query().findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(),
                                  points, nullptr, nullptr, &count, kMostStraightPathPoints, 0);
  float total = 0;
  Vec3 from = toVec(ag.npos);
  for (int i = 0; i < count; ++i) {
    const Vec3 point = toVec(&points[i * 3]);
    total += glm::distance(from, point);
    from = point;
  }
  return total + glm::distance(from, toVec(ag.corridor.getTarget()));
}

float NavCrowd::cornerDistance(const dtCrowdAgent& ag, bool& whole) {
  Vec3 from = toVec(ag.npos);
  whole = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (ag.ncorners == 0) return glm::distance(from, toVec(ag.corridor.getTarget()));
  float total = 0;
  for (int i = 0; i < ag.ncorners; ++i) {
    const Vec3 corner = toVec(&ag.cornerVerts[i * 3]);
    total += glm::distance(from, corner);
    from = corner;
  }
  return total;
}

// ---- the update ----

void NavCrowd::frameStep(float dt) {
  if (!prepare() || !(dt > 0)) return;
  takeUpAgents();
  crowd_->update(dt, [&](int crowdIndex) { moveAlone(crowdIndex, dt); });
  moveTheOthers(dt);
  std::erase_if(agents_, [](const Ref<NavAgent>& r) { return !r; });
}

void NavCrowd::takeUpAgents() {
  // Controller moves call game code back, which may enable or disable agents: the update walks
  // a snapshot, and checks each agent is still in the crowd before it touches it. The snapshot
  // holds each agent and its controller, resolved once (the agent keeps the controller it found
  // until its object's components change, as a walk over them for every agent shows in a
  // horde's frame); a controller added during the update counts from the next.
  // Taking up where an object is and its settings touches that agent only: on all cores. An
  // agent that joins or stands anew takes the crowd's lowest free index, so those come after,
  // here, in the snapshot's order.
  pass_.resize(agents_.size());
  passOf_.resize(crowd_->slots());
  forEachInParallel(agents_.size(), grainFor(agents_.size(), kFewestShared, kMovesATask), [&](size_t i) {
    Passing& p = pass_[i];
    p = {agents_[i].get()};
    NavAgent* a = p.agent;
    if (!a) return;
    p.controller = a->controller();
    p.standsAnew = a->crowdIndex_ < 0 || !follow(*a, inWorld(p.controller));
    if (p.standsAnew) return;
    applySettings(*a);
    passOf_[static_cast<size_t>(a->crowdIndex_)] = i;
  });
  for (size_t i = 0; i < pass_.size(); ++i)
    if (NavAgent* a = pass_[i].standsAnew ? pass_[i].agent : nullptr) {
      if (a->crowdIndex_ >= 0) drop(*a);
      if (!place(*a)) continue;
      applySettings(*a);
      if (passOf_.size() <= static_cast<size_t>(a->crowdIndex_))
        passOf_.resize(static_cast<size_t>(a->crowdIndex_) + 1);
      passOf_[static_cast<size_t>(a->crowdIndex_)] = i;
    }
}

void NavCrowd::moveAlone(int crowdIndex, float dt) {
  // A root object without a controller only takes its agent's point and heading, reading and
  // writing nothing of any other object: it moves as soon as its agent has stepped, on the
  // core that stepped it.
  Passing& p = pass_[passOf_[static_cast<size_t>(crowdIndex)]];
  NavAgent* a = p.agent;
  p.alone = a && !inWorld(p.controller) && !a->object().parent();
  if (!p.alone) return;
  readState(*a);
  moveObject(*a, nullptr, dt);
}

void NavCrowd::moveTheOthers(float dt) {
  // Controllers collide and call game code back, and a child reads its parents as they move:
  // those go one at a time, after the crowd's step, in the snapshot's order.
  for (const Passing& p : pass_)
    if (NavAgent* a = p.alone ? nullptr : p.agent; a && a->crowdIndex_ >= 0) {
      readState(*a);
      moveObject(*a, inWorld(p.controller), dt);
    }
}

bool NavCrowd::follow(NavAgent& a, const CharacterController* cc) {
  const dtCrowdAgent& ag = crowd_->agent(a.crowdIndex_);
  const Vec3 foot = footOf(a, cc);
  const float upDown = standingReach().y;
  if (flatDistance(foot, toVec(ag.npos)) < kSamePlace && std::abs(foot.y - ag.npos[1]) <= upDown) return true;
  // Moved by something else: a controller that met a body, or game code. Near by, the agent
  // walks the mesh there; past a wall or out of reach it stands anew where the object is.
  const float target[3] = {foot.x, ag.npos[1], foot.z};
  crowd_->walkAlongMesh(a.crowdIndex_, target);
  return flatDistance(foot, toVec(ag.npos)) <= std::max(a.radius, scene_.settings.navMesh.cellSize) &&
         std::abs(foot.y - ag.npos[1]) <= upDown;
}

bool NavCrowd::halted(const NavAgent& a) {
  if (a.isStopped || a.speed <= 0) return true;
  if (!(a.stoppingDistance > 0) || !a.hasPath_ || a.pathPending_ || a.crowdIndex_ < 0) return false;
  // The corners ahead are never more than the way left: past the stopping distance already,
  // the whole path need not be walked for it.
  bool whole = false;
  if (cornerDistance(crowd_->agent(a.crowdIndex_), whole) > a.stoppingDistance) return false;
  return remainingDistance(a) <= a.stoppingDistance;
}

void NavCrowd::applySettings(NavAgent& a) {
  const bool stop = halted(a);
  dtCrowdAgent& ag = crowd_->agent(a.crowdIndex_);
  ag.params = paramsOf(a, stop);
  // Halting is at once, not braked by the acceleration: a stopped agent reads a speed of 0.
  if (stop) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
  }
  if (a.requestPending_) {
    crowd_->requestMoveTarget(a.crowdIndex_, {a.destinationPolygon_, a.destination_});
    a.requestPending_ = false;
  }
}

void NavCrowd::readState(NavAgent& a) {
  const dtCrowdAgent& ag = crowd_->agent(a.crowdIndex_);
  a.velocity_ = toVec(ag.vel);
  switch (ag.targetState) {
    case DT_CROWDAGENT_TARGET_REQUESTING:
      a.pathPending_ = true;
      break;
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      // Detour spreads long searches over a few updates; the agent walks the first stretch.
      a.pathPending_ = a.hasPath_ = true;
      break;
    case DT_CROWDAGENT_TARGET_VALID:
      a.pathPending_ = false;
      a.hasPath_ = true;
      break;
    case DT_CROWDAGENT_TARGET_FAILED:
      a.wantsPath_ = false;
      [[fallthrough]];
    default:
      a.pathPending_ = a.hasPath_ = false;
  }
}

void NavCrowd::moveObject(NavAgent& a, CharacterController* cc, float dt) {
  const Vec3 to = toVec(crowd_->agent(a.crowdIndex_).npos);
  if (cc) {
    // Through the controller, so it collides: sideways as the crowd went, and down by as much
    // as an agent may climb (more when it stands above the mesh), which the controller's down
    // pass ends on the floor, so it stays grounded. One standing still on the ground stays.
    const Vec3 foot = capsuleBottom(*cc);
    const Vec3 motion(to.x - foot.x, std::min(to.y - foot.y, 0.0f) - scene_.settings.navMesh.agentClimb, to.z - foot.z);
    if (!cc->isGrounded() || std::hypot(motion.x, motion.z) > kSamePlace) cc->move(motion);
  } else {
    a.transform().setPosition(to);
  }
  if (a.crowdIndex_ >= 0) turnToward(a.transform(), a.velocity_, a.angularSpeed, dt);
}

Vec3 NavCrowd::standingReach() const {
  const NavMeshSettings& s = scene_.settings.navMesh;
  const float across = 2 * s.agentRadius + s.cellSize;
  return {across, std::max(s.agentHeight * 0.5f, s.agentClimb + s.cellHeight), across};
}

Vec3 NavCrowd::destinationReach() const {
  return {kDestinationReach, scene_.settings.navMesh.agentHeight, kDestinationReach};
}

bool NavCrowd::nearestDestination(Vec3 target, NavPoint& at) {
  const Vec3 reach = destinationReach();
  if (!lastDestination_ || lastDestination_->target != target || lastDestination_->reach != reach) {
    DestinationLookup lookup{target, reach};
    lookup.found = mesh_->nearest(target, reach, lookup.at);
    lastDestination_ = lookup;
  }
  at = lastDestination_->at;
  return lastDestination_->found;
}

}  // namespace engine
