"""The gameplay scene: camera, sun, ground, the five coaches, a spawn point and a root of
objects per level. Game components are added here as the level's systems take them on."""
from shapes import obj, shape, renderer, box_collider
import levels

GROUND_CENTER = [900, 250]
GROUND_SIZE = [2600, 1300]


def camera():
    return obj("Main Camera", tag="MainCamera", position=[0, 6, -12], rotation=[15, 0, 0], components=[
        {"type": "Camera", "fieldOfView": 60, "farClipPlane": 1200, "depth": 0},
        {"type": "VehicleCamera", "TPSHeight": 4.5, "TPSDistance": 13, "TPSLookHeight": 2.0},
        {"type": "AudioListener"},
    ])


def environment():
    """Everything every level shares: the sun and the ground (tagged "env": cargo that falls
    on it is lost)."""
    return obj("Environment", children=[
        obj("Sun", rotation=[50, 30, 0], components=[{"type": "Light", "intensity": 1.0, "ambient": 0.55}]),
        obj("Ground", tag="env", position=[GROUND_CENTER[0], 0, GROUND_CENTER[1]],
            components=[box_collider([GROUND_SIZE[0], 2, GROUND_SIZE[1]], center=[0, -1, 0])],
            children=[shape("Surface", "plane", [0, 0, 0], [GROUND_SIZE[0], 1, GROUND_SIZE[1]], "#6b8a55",
                            pattern="grid", shadows=False)]),
    ])


def vehicles(fleet):
    """The holder's first child is the coach that level setup places; all start switched off."""
    return obj("Vehicles", children=[
        {"prefab": f"prefabs/vehicles/{v['name']}.json", "name": v["name"], "active": False} for v in fleet])


def spawn_points(descs):
    return obj("SpawnPoints", children=[levels.spawn_point(i, d) for i, d in enumerate(descs)])


def level_roots(descs):
    return obj("Levels", children=[levels.level(i, d) for i, d in enumerate(descs)])


def gameplay(fleet, descs):
    return [camera(), environment(), vehicles(fleet), spawn_points(descs), level_roots(descs)]
