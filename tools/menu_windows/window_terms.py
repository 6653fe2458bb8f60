#!/usr/bin/env python3
"""Adds the menu windows' labels to every language table
in content/localization/, right after the opening of its "terms". Terms already
present are left as they are, so running it again changes nothing."""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = os.path.join(ROOT, "content", "localization")

# key: (en, ru, de, fr, es, pt)
TERMS = {
    "Window.Back": ("Back", "Назад", "Zurück", "Retour", "Atrás", "Voltar"),
    "Window.Skin.Owned": ("Your skins", "Ваши скины", "Deine Skins", "Vos skins", "Tus aspectos", "Suas skins"),
    "Window.Skin.InShop": ("In the shop now", "Сейчас в магазине", "Jetzt im Shop", "En boutique", "En la tienda", "Na loja agora"),
    "Window.Skin.ForSale": ("For sale", "В продаже", "Zu kaufen", "À vendre", "A la venta", "À venda"),
    "Window.Skin.ToShop": ("To the shop", "В магазин", "Zum Shop", "Boutique", "A la tienda", "Para a loja"),
    "Window.Skin.TakeOff": ("Take off", "Снять", "Ablegen", "Retirer", "Quitar", "Tirar"),
    "Window.Skin.Worn": ("Worn", "Надето", "Getragen", "Porté", "Puesto", "Usando"),
    "Window.Skin.Tab.Body": ("Body", "Тело", "Körper", "Corps", "Cuerpo", "Corpo"),
    "Window.Skin.Tab.Bodypart": ("Back", "Спина", "Rücken", "Dos", "Espalda", "Costas"),
    "Window.Skin.Tab.Eye": ("Eyes", "Глаза", "Augen", "Yeux", "Ojos", "Olhos"),
    "Window.Skin.Tab.Head": ("Hat", "Шапка", "Hut", "Chapeau", "Gorro", "Chapéu"),
    "Window.Skin.Tab.Face": ("Face", "Лицо", "Gesicht", "Visage", "Cara", "Rosto"),
    "Window.Skin.Tab.Tail": ("Tail", "Хвост", "Schwanz", "Queue", "Cola", "Cauda"),
    "Window.Shop.Offers": ("Today's offers", "Предложения", "Angebote", "Offres du jour", "Ofertas", "Ofertas"),
    "Window.Shop.FullSet": ("Full set", "Полный набор", "Komplettset", "Tenue complète", "Conjunto", "Conjunto"),
    "Window.Shop.NewOffersIn": ("New offers in", "Новые через", "Neu in", "Nouveautés dans", "Nuevas en", "Novas em"),
    "Window.Shop.Sold": ("Sold", "Куплено", "Gekauft", "Acheté", "Comprado", "Comprado"),
    "Window.Shop.Empty": ("Sold out", "Пусто", "Ausverkauft", "Épuisé", "Agotado", "Esgotado"),
    "Window.Shop.Discount": ("-25%", "-25%", "-25%", "-25%", "-25%", "-25%"),
    "Window.Settings.Music": ("Music", "Музыка", "Musik", "Musique", "Música", "Música"),
    "Window.Settings.Sound": ("Sound", "Звук", "Ton", "Son", "Sonido", "Som"),
    "Window.Settings.Language": ("Language", "Язык", "Sprache", "Langue", "Idioma", "Idioma"),
    "Window.Confirmation.Cancel": ("Cancel", "Отмена", "Abbrechen", "Annuler", "Cancelar", "Cancelar"),
}
LANGUAGES = ["en", "ru", "de", "fr", "es", "pt"]


def main():
    for i, code in enumerate(LANGUAGES):
        path = os.path.join(FOLDER, code + ".json")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        present = json.loads(text)["terms"]
        lines = []
        for key, values in TERMS.items():
            if key not in present:
                lines.append("    %s: %s," % (json.dumps(key), json.dumps(values[i], ensure_ascii=False)))
        if not lines:
            continue
        text = re.sub(r'("terms"\s*:\s*\{\n)', lambda m: m.group(1) + "\n".join(lines) + "\n", text, count=1)
        json.loads(text)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
