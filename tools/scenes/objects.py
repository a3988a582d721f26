"""Scene-file objects and the components every kind of scene uses."""


def r3(v):
    """Rounds a vector so the generated files stay short and stable."""
    return [round(float(x), 3) + 0.0 for x in v]


def with_fields(entry, **fields):
    """`entry` with each of `fields` that is not None added, in the order given."""
    entry.update((k, v) for k, v in fields.items() if v is not None)
    return entry


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    """One scene object: its name, then the fields given by keyword in the order given (tag,
    active, ...), its pose, its components and its children. Empty lists are left out."""
    return with_fields({"name": name, **extra}, position=position, rotation=rotation, scale=scale,
                       components=components or None, children=children or None)


def placed(name, position=None, rotation=None, scale=None, tag=None, active=None, components=None,
           children=None):
    """A scene object whose pose is rounded and left out where it is the identity (no offset,
    no turn, unit scale), as the generated levels keep it."""
    extra = {}
    if tag is not None:
        extra["tag"] = tag
    if active is not None:
        extra["active"] = active
    return obj(name,
               position=r3(position) if position is not None and any(position) else None,
               rotation=r3(rotation) if rotation is not None and any(rotation) else None,
               scale=r3(scale) if scale is not None and list(scale) != [1, 1, 1] else None,
               components=components, children=children, **extra)


def mesh_renderer(mesh, color=None, **material):
    """Draws a built-in mesh ("box", "plane", "cylinder", ...) in a material: its colour first,
    then the material's other fields in the order given."""
    m = {} if color is None else {"color": color}
    m.update(material)
    return {"type": "MeshRenderer", "mesh": mesh, "material": m}


def shape(name, mesh, color, position=None, rotation=None, scale=None, **material):
    """A visible built-in mesh and nothing else: the object's scale is the shape's size."""
    return obj(name, position, rotation, scale, [mesh_renderer(mesh, color, **material)])


def model_renderer(model, node=None, **fields):
    """Draws a model file, or one node of it and the nodes under it."""
    c = {"type": "MeshRenderer", "model": model}
    if node is not None:
        c["node"] = node
    c.update(fields)
    return c


def call(target, op, arg=None, kind=None):
    """One entry of an event's list (a button's onClick, a drop-down's onValueChanged): the
    object at `target` runs `op`, with `arg` when given; `kind` names the component when the
    object carries more than one that knows `op`."""
    c = {"target": target, "op": op}
    if arg is not None:
        c["arg"] = arg
    if kind is not None:
        c["type"] = kind
    return c
